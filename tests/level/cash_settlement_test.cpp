// The HUD settles a run into the cash with saturating arithmetic: near the top of the range the cash stops there.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "level/mission_hud.hpp"
#include "level_fixture.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

using testing::LevelFixture;
using Match = GUI_ControllerState;
using Counts = DragonCounterState;

struct Settlement {
    const char* name;
    bool success;  ///< the target reached, or the time run out
    int cash;      ///< "Earnings" when the level starts
    int total;     ///< what the run earns
    int earn;      ///< the cash the panel shows and the store keeps
};

void PrintTo(const Settlement& c, std::ostream* os) {
    *os << c.name << ": " << (c.success ? "success" : "failure") << " from " << c.cash << " earning " << c.total;
}

class CashSettlementTest : public LevelFixture, public ::testing::WithParamInterface<Settlement> {};

TEST_P(CashSettlementTest, SettlesWithoutWrappingRound) {
    const Settlement& c = GetParam();
    engine.prefs().setInt("Earnings", c.cash);
    if (c.success) {
        // Two head shots and a body shot with 30 s left: 100 + 25 + 300.
        loadLevel(40, 3);
        frames(1);
        press(testing::hud::startButton);
        seconds(0.5);
        for (int i = 0; i < 3600 && controller().timeCount != 30; ++i) frames(1);
        Counts::headshoots = 2;
        Counts::bodyshoots = 1;
        seconds(2.2);
        ASSERT_TRUE(Match::missionsuccess);
    } else {
        // One kill and the time runs out: 50.
        loadLevel(2, 5);
        frames(1);
        press(testing::hud::startButton);
        seconds(0.5);
        Counts::killedanimals = 1;
        seconds(3);
        ASSERT_TRUE(Match::missionfailed);
    }
    EXPECT_EQ(controller().total, c.total);
    EXPECT_EQ(controller().earn, c.earn);
    EXPECT_EQ(engine.prefs().getInt("Earnings"), c.earn);
    EXPECT_TRUE(labelShown(std::to_string(c.earn))) << "the panel shows the settled cash";
}

INSTANTIATE_TEST_SUITE_P(
    Cash, CashSettlementTest,
    ::testing::Values(Settlement{"SuccessWellBelowTheTop", true, 1000, 425, 1425},
                      Settlement{"SuccessReachingTheTopExactly", true, INT_MAX - 425, 425, INT_MAX},
                      Settlement{"SuccessJustBelowTheTop", true, INT_MAX - 200, 425, INT_MAX},
                      Settlement{"SuccessAtTheTop", true, INT_MAX, 425, INT_MAX},
                      Settlement{"FailureJustBelowTheTop", false, INT_MAX - 10, 50, INT_MAX},
                      Settlement{"FailureAtTheTop", false, INT_MAX, 50, INT_MAX}),
    testing::CaseName{});

}  // namespace
}  // namespace tl

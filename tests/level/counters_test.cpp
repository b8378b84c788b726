// The kill counter's completion, the cash mirror and the player's health in a small level scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "level/player_health.hpp"
#include "level_fixture.hpp"

namespace tl {
namespace {

using testing::LevelFixture;
using Match = GUI_ControllerState;
using Counts = DragonCounterState;

using CountersTest = LevelFixture;

// The counts are dirtied before the load, as if left by an earlier run. The target is written by
// loadLevel itself, also before the scene loads, so clearing it along with the counts would lose
// the mission.
TEST_F(CountersTest, CountsClearWhenTheLevelStartsButTheTargetStays) {
    Counts::killedanimals = 4;
    Counts::headshoots = 2;
    Counts::bodyshoots = 1;
    GUI_ScoreState::score = 6;
    loadLevel(30, 5);
    frames(1);
    EXPECT_EQ(Counts::killedanimals, 0);
    EXPECT_EQ(Counts::headshoots, 0);
    EXPECT_EQ(Counts::bodyshoots, 0);
    EXPECT_EQ(GUI_ScoreState::score, 0);
    EXPECT_EQ(Counts::totalanimals, 5);
}

// Zero kills already meet a target of 0, so the timer stops in the first frame. The success still
// takes the usual two-second wait.
TEST_F(CountersTest, TargetOfZeroIsMetAtOnceAndWonTwoSecondsAfterTheLoad) {
    loadLevel(30, 0);
    frames(1);
    EXPECT_TRUE(Match::timerstop);
    seconds(2.1);
    EXPECT_TRUE(Match::missionsuccess);
}

// The baseline is taken after the first frame, when the target has already been met. The 200
// frames last about 3.3 s, which covers the two-second wait and some time after it.
TEST_F(CountersTest, MetTargetKeepsOneCompletionWaitFrameAfterFrame) {
    loadLevel(30, 0);
    frames(1);
    const size_t waiting = engine.scheduler().size();
    size_t most = waiting;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        most = std::max(most, engine.scheduler().size());
    }
    EXPECT_LE(most, waiting) << "the target is checked every frame, but only one wait runs";
    EXPECT_TRUE(Match::missionsuccess);
}

TEST_F(CountersTest, SwitchedOffDuringTheWaitTheCounterWaitsAgainWhenOn) {
    loadLevel(30, 0);
    frames(1);
    Component* counter = nullptr;
    // The counter is picked out by its type name from the components on the "Counters" object.
    for (Component* c : engine.scene().find("Counters")->getComponents<Component>()) {
        if (std::string_view(c->typeName()) == "DragonCounter") counter = c;
    }
    ASSERT_NE(counter, nullptr);
    seconds(1);
    counter->setEnabled(false);
    seconds(2);
    EXPECT_FALSE(Match::missionsuccess) << "the wait stopped with the counter";
    // The wait starts over instead of resuming. One second had passed before the switch-off, so a
    // resumed wait would end after 1 s, yet at 1.9 s there is still no success.
    counter->setEnabled(true);
    seconds(1.9);
    EXPECT_FALSE(Match::missionsuccess);
    seconds(0.2);
    EXPECT_TRUE(Match::missionsuccess);
}

// The flags are turned round by hand before each frame, so a success declared just once would not
// pass.
TEST_F(CountersTest, SuccessIsDeclaredAgainEveryFrameAfterTheWait) {
    loadLevel(30, 0);
    frames(1);
    seconds(2.1);
    ASSERT_TRUE(Match::missionsuccess);
    for (int i = 0; i < 5; ++i) {
        Match::missionsuccess = false;
        Match::missionfailed = true;
        frames(1);
        EXPECT_TRUE(Match::missionsuccess) << "frame " << i;
        EXPECT_FALSE(Match::missionfailed) << "frame " << i;
    }
}

TEST_F(CountersTest, BelowTheTargetNothingHappens) {
    loadLevel(30, 3);
    frames(1);
    Counts::killedanimals = 2;
    // 2 + 1 would reach the target of 3 if the kinds were added together. The three seconds that
    // follow outlast the completion wait, so a late success would show too.
    Counts::headshoots = 1;  // kills of different kinds do not add up
    seconds(3);
    EXPECT_FALSE(Match::timerstop);
    EXPECT_FALSE(Match::missionsuccess);
}

TEST_F(CountersTest, CashIsSeededWith600WhenNoneIsStored) {
    // A stale mirror value, which must give way to the seeded cash and not be written to the
    // store.
    CoinsState::earning = 77;
    loadLevel(30, 3);
    frames(1);
    EXPECT_EQ(engine.prefs().getInt("Earnings"), 600);
    EXPECT_EQ(CoinsState::earning, 600);
}

TEST_F(CountersTest, CashMirrorFollowsTheStoredCash) {
    engine.prefs().setInt("Earnings", 250);
    loadLevel(30, 3);
    frames(1);
    EXPECT_EQ(CoinsState::earning, 250);
    // Changed after the level has started, so the mirror has to be read again in a later frame.
    engine.prefs().setInt("Earnings", 900);
    frames(1);
    EXPECT_EQ(CoinsState::earning, 900);
}

TEST_F(CountersTest, HealthIsFullAtLevelStartAndZeroFails) {
    // A spent health left from before the load must be refilled before it is checked, or the new
    // level would fail at once.
    PlayerHealthState::playerhealth = -3.0f;
    loadLevel(30, 3);
    frames(1);
    EXPECT_EQ(PlayerHealthState::playerhealth, 100.0f);
    EXPECT_FALSE(Match::missionfailed);

    PlayerHealthState::playerhealth = 0.0f;
    Match::missionsuccess = true;
    frames(1);
    EXPECT_TRUE(Match::missionfailed);
    EXPECT_FALSE(Match::missionsuccess) << "a spent health overrides a declared success";
}

TEST_F(CountersTest, HealthBarFollowsTheHealthOnlyWhileTheRunIsLive) {
    loadLevel(30, 3);
    auto* health = engine.scene().findComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    startRun();
    EXPECT_FLOAT_EQ(health->healthbarsize, 286.0f);
    // The bar is 286 wide at full health of 100, so 50 gives 286 × 50 / 100 = 143.
    PlayerHealthState::playerhealth = 50.0f;
    frames(1);
    EXPECT_FLOAT_EQ(health->healthbarsize, 143.0f);
    Match::gameover = true;
    PlayerHealthState::playerhealth = 20.0f;
    // With gameover set the bar keeps its last size. Following the health of 20 would give 57.2.
    engine.repeatGuiPass();
    EXPECT_FLOAT_EQ(health->healthbarsize, 143.0f);
}

}  // namespace
}  // namespace tl

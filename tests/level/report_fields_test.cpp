// The report's field names and values are the shared values as the game names them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/core_shared_state.hpp"
#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "level/report_fields.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {
namespace {

// The pointer leads into the caller's vector, so it is good while that vector lives unchanged. A
// missing name gives null, which must be ruled out before dereferencing.
const ReportValue* find(const std::vector<ReportField>& fields, const std::string& name) {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const ReportField& f) { return f.name == name; });
    return it == fields.end() ? nullptr : &it->value;
}

class ReportFieldsTest : public ::testing::Test {
protected:
    // Registration comes first so that the reset reaches the core state. It runs again for each
    // test, so it has to tolerate being repeated.
    void SetUp() override {
        registerCoreSharedState();
        SharedStateRegistry::instance().resetAll();
    }
    // The shared values are statics that outlive the test, so they are put back for whatever runs
    // next in the process.
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
};

// std::get throws when the variant holds another type, so each read checks the field's type as
// well as its value. The float movingTime is expected as a double, and 3.0 converts exactly.
TEST_F(ReportFieldsTest, MatchFieldsCarryTheirValuesAndTypes) {
    GUI_ControllerState::hint = "Hunt One Bear by sniper gun.";
    GUI_ControllerState::time_Limit = 45;
    GUI_ControllerState::missionfailed = true;
    GUI_ControllerState::maplevel = 7;
    FPSInputControllerState::movingTime = 3.0f;
    const auto fields = matchReportFields();

    EXPECT_EQ(fields.size(), 15u);
    ASSERT_NE(find(fields, "hint"), nullptr);
    EXPECT_EQ(std::get<std::string>(*find(fields, "hint")), "Hunt One Bear by sniper gun.");
    EXPECT_EQ(std::get<int>(*find(fields, "time_Limit")), 45);
    EXPECT_TRUE(std::get<bool>(*find(fields, "missionfailed")));
    // This was not set above, so true is the value the reset gives it.
    EXPECT_TRUE(std::get<bool>(*find(fields, "gameover")));
    EXPECT_EQ(std::get<int>(*find(fields, "maplevel")), 7);
    EXPECT_EQ(std::get<double>(*find(fields, "movingTime")), 3.0);
    // These nine names and the six read above make up the expected fifteen fields.
    for (const char* name : {"timerstop", "Reward", "pause", "resume", "missionsuccess", "adstatus", "adcount",
                             "firestatus", "firecount"}) {
        EXPECT_NE(find(fields, name), nullptr) << name;
    }
}

TEST_F(ReportFieldsTest, CounterFieldsAndHealth) {
    DragonCounterState::killedanimals = 2;
    DragonCounterState::totalanimals = 3;
    CoinsState::earning = 650;
    PlayerHealthState::playerhealth = -0.4f;
    const auto fields = counterReportFields();
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.name);
    // Comparing whole vectors fixes the order of the fields too, and fails on an extra or missing
    // one.
    EXPECT_EQ(names, (std::vector<std::string>{"killedanimals", "totalanimals", "headshoots", "bodyshoots", "earning",
                                               "score"}));
    EXPECT_EQ(std::get<int>(*find(fields, "killedanimals")), 2);
    EXPECT_EQ(std::get<int>(*find(fields, "earning")), 650);
    // The tolerance is needed because -0.4f widened to double is not exactly -0.4. The negative
    // value shows that health is reported without being clamped at zero.
    EXPECT_NEAR(healthReportValue(), -0.4, 1e-6);
}

}  // namespace
}  // namespace tl

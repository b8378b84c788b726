// The report's sections are the shared values as the game names them, read from their descriptors.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/report.hpp"
#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/body_hit_zone.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl {
namespace {

// Writes the game's static state values directly and reads them back by name, through
// SharedStateRegistry and through checkMatchField. The values outlive a test, so the fixture
// resets them before and after each one, and a test can count on the starting values for whatever
// it does not set. Single fields come back as an optional variant, whole sections as a list of
// named values. This helper cuts such a list down to its names, so that a test can compare their
// order.
std::vector<std::string> names(const std::vector<ReportField>& fields) {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.name);
    return out;
}

class ReportFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { SharedStateRegistry::instance().resetAll(); }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
    const SharedStateRegistry& state = SharedStateRegistry::instance();
};

// A state struct registers itself where its storage lives, so whatever the game's scenes use is
// registered in any program that links them, with no list to keep.
TEST_F(ReportFieldsTest, EveryOwnerTheGameUsesIsRegisteredWithoutBeingAskedTo) {
    // No scene is loaded here, so an owner that registered only once its scene was running would
    // be missing from the list.
    SceneRegistry scenes;
    registerScenes(scenes);
    const auto owners = state.owners();
    for (const char* owner : {"Cameramove_New", "Coins", "DragonCounter", "FPSInputController",
                              "GUI_Controller", "GUI_Score", "Hit_Body", "Hit_Head", "PlayerHealth"}) {
        EXPECT_NE(std::find(owners.begin(), owners.end(), owner), owners.end()) << owner;
    }
}

TEST_F(ReportFieldsTest, MatchFieldsCarryTheirValuesAndTypes) {
    GUI_ControllerState::hint = "Hunt One Bear by sniper gun.";
    GUI_ControllerState::time_Limit = 45;
    GUI_ControllerState::missionfailed = true;
    FPSInputControllerState::movingTime = 3.0f;
    Hit_BodyState::name = "Wolf2";
    EXPECT_EQ(std::get<std::string>(*state.readField("hint")), "Hunt One Bear by sniper gun.");
    EXPECT_EQ(std::get<int>(*state.readField("time_Limit")), 45);
    EXPECT_TRUE(std::get<bool>(*state.readField("missionfailed")));
    // Not set above: gameover is true after a reset.
    EXPECT_TRUE(std::get<bool>(*state.readField("gameover")));
    // The field is a float but is read as a double; 3.0 is exact in both, so plain equality works.
    EXPECT_EQ(std::get<double>(*state.readField("movingTime")), 3.0);
    // This field is asked for with its owner in front, unlike the others here.
    EXPECT_EQ(std::get<std::string>(*state.readField("Hit_Body.name")), "Wolf2");
    EXPECT_FALSE(state.readField("nosuchfield").has_value());
}

TEST_F(ReportFieldsTest, CounterSectionInOwnerOrderAndHealthAlone) {
    DragonCounterState::killedanimals = 2;
    CoinsState::earning = 650;
    PlayerHealthState::playerhealth = -0.4f;
    // The lists are compared in order: earning from CoinsState comes before killedanimals although
    // it was written second.
    EXPECT_EQ(names(state.read(ReportSection::counters)),
              (std::vector<std::string>{"earning", "killedanimals", "totalanimals", "headshoots", "bodyshoots", "score"}));
    const auto health = state.read(ReportSection::health);
    ASSERT_EQ(health.size(), 1u);
    // -0.4f widened to double is off from -0.4 by about 6e-9, hence the tolerance. The negative
    // health comes through without being raised to 0.
    EXPECT_NEAR(std::get<double>(health.front().value), -0.4, 1e-6);
}

TEST_F(ReportFieldsTest, ResetAllPutsEveryRegisteredValueBack) {
    // Each value is moved away from its starting one, so a reset that skipped it would show.
    GUI_ControllerState::gameover = false;
    DragonCounterState::headshoots = 4;
    Hit_BodyState::hitbody = true;
    SharedStateRegistry::instance().resetAll();
    EXPECT_TRUE(GUI_ControllerState::gameover);
    EXPECT_EQ(DragonCounterState::headshoots, 0);
    EXPECT_FALSE(Hit_BodyState::hitbody);
}

TEST_F(ReportFieldsTest, ExpectChecksReadTheSameFieldsAsTheReport) {
    Engine engine;
    DragonCounterState::killedanimals = 3;
    using V = script::MatchValue;
    EXPECT_TRUE(checkMatchField(engine, "killedanimals", V(std::int64_t{3})).matches);
    EXPECT_FALSE(checkMatchField(engine, "killedanimals", V(std::int64_t{2})).matches);
    // Health is untouched since the reset, so 100 is its starting value.
    EXPECT_TRUE(checkMatchField(engine, "health", V(100.0)).matches);
    EXPECT_FALSE(checkMatchField(engine, "nosuchfield", V(true)).found);
    EXPECT_FALSE(checkMatchField(engine, "timeCount", V(std::int64_t{1})).found);  // no HUD in this scene
}

}  // namespace
}  // namespace tl

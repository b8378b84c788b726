// What confirming a level of an animal list or of the map hands to the coming level scene.
#include <gtest/gtest.h>

#include <ostream>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "core/mission_choice.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/state/shared_state.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Confirms missions and reads back the two places where a choice lands: flags in the preference
// store and static fields shared with the level scene. The statics outlive a test, so the fixture
// resets the registry before and after each one, while the store is a new object every time. Tests
// plant stale flags and values first, because a cleared or kept field can only be recognised if
// something distinct stood there before. A level that is not in the catalogue must leave both
// places untouched.
class MissionChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    // Declared before prefs, which is constructed with it. Members are built in this order and
    // destroyed in reverse, so the log outlives the store.
    Log log;
    Prefs prefs{log};
};

TEST_F(MissionChoiceTest, BoarLevelThreeWritesItsFlagsAndMission) {
    // All eight of the boar's own flags start at 1, so the loop below can see seven of them
    // cleared and only level 3 left set.
    for (int level = 1; level <= 8; ++level) prefs.setInt("Boarlevel" + std::to_string(level), 1);
    // Wolflevel3 is on boar 3's list of other flags and Wolflevel1 is not. Setting both tells
    // clearing by list from wiping every wolf flag.
    prefs.setInt("Wolflevel1", 1);
    prefs.setInt("Wolflevel3", 1);
    GUI_ControllerState::Reward = 1500;
    GUI_ControllerState::adcount = 4;
    GUI_ControllerState::maplevel = 7;

    const AnimalMission* m = confirmAnimalMission(prefs, Animal::boar, 3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->scene, "Level1");
    for (int level = 1; level <= 8; ++level) {
        EXPECT_EQ(prefs.getInt("Boarlevel" + std::to_string(level)), level == 3 ? 1 : 0) << level;
    }
    EXPECT_EQ(prefs.getInt("Wolflevel3"), 0);
    EXPECT_EQ(prefs.getInt("Wolflevel1"), 1) << "not on boar 3's list";
    EXPECT_EQ(DragonCounterState::totalanimals, 2);
    EXPECT_EQ(GUI_ControllerState::time_Limit, 25);
    EXPECT_EQ(GUI_ControllerState::hint, "Hunt Two Boar's by sniper gun.");
    // Map levels start at 1, so 0 says that the mission came from an animal list. The 7 planted
    // above would otherwise still name a map level.
    EXPECT_EQ(GUI_ControllerState::maplevel, 0);
    EXPECT_EQ(GUI_ControllerState::Reward, 1500) << "animal lists leave the reward";
    EXPECT_EQ(GUI_ControllerState::adcount, 4) << "animal lists leave the advert count";
}

struct CounterCase {
    const char* name;
    int before;
    int after;
};
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name << ": StagLevelCompleted " << c.before << " -> " << c.after;
}

// The parameter comes in through WithParamInterface because MissionChoiceTest already derives from
// ::testing::Test; TestWithParam would add that base a second time.
class StagLevelSixCounter : public MissionChoiceTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(StagLevelSixCounter, IsRaisedToSevenButNeverLowered) {
    // A before of 0 stands for a counter never stored, so the key is left out and not written as
    // 0.
    if (GetParam().before) prefs.setInt("StagLevelCompleted", GetParam().before);
    ASSERT_NE(confirmAnimalMission(prefs, Animal::stag, 6), nullptr);
    EXPECT_EQ(prefs.getInt("StagLevelCompleted"), GetParam().after);
}

// The result is the larger of the stored value and 7: 6 goes up to 7, while 8 stays 8.
INSTANTIATE_TEST_SUITE_P(Counters, StagLevelSixCounter,
                         ::testing::Values(CounterCase{"NeverSet", 0, 7}, CounterCase{"Five", 5, 7},
                                           CounterCase{"Six", 6, 7}, CounterCase{"Eight", 8, 8},
                                           CounterCase{"Nine", 9, 9}),
                         testing::CaseName{});

TEST_F(MissionChoiceTest, StagLevelFiveLeavesTheStagCounter) {
    // This level's completionRaise is 0, meaning no raise. Starting from 5 exposes both a raise
    // and a stray write of that 0.
    prefs.setInt("StagLevelCompleted", 5);
    confirmAnimalMission(prefs, Animal::stag, 5);
    EXPECT_EQ(prefs.getInt("StagLevelCompleted"), 5);
}

TEST_F(MissionChoiceTest, MapLevelWritesItsGroupAndTheMapMission) {
    prefs.setInt("Staglevel3", 1);
    prefs.setInt("RabbitLevel1", 1);
    prefs.setInt("BearLevel1", 1);  // another group
    GUI_ControllerState::adcount = 3;

    // A map level takes its time limit from the caller, here 42, while an animal mission brings
    // the limit in its record.
    const MapMission* m = confirmMapMission(prefs, 8, 42);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->scene, "Level8");
    EXPECT_EQ(prefs.getInt("Staglevel1"), 1);
    // The group spans several animals, so choosing Staglevel1 also clears lion and rabbit flags.
    // Staglevel3 and RabbitLevel1 were set above; the others show that nothing else was switched
    // on.
    for (const char* cleared : {"Staglevel2", "Staglevel3", "Staglevel4", "Lionlevel1", "Lionlevel2", "RabbitLevel1"}) {
        EXPECT_EQ(prefs.getInt(cleared), 0) << cleared;
    }
    EXPECT_EQ(prefs.getInt("BearLevel1"), 1);
    // Unlike an animal list, the map clears the advert count and sets the reward.
    EXPECT_EQ(GUI_ControllerState::adcount, 0);
    EXPECT_EQ(GUI_ControllerState::time_Limit, 42);
    EXPECT_EQ(GUI_ControllerState::Reward, 1100);
    EXPECT_EQ(GUI_ControllerState::hint, "Hunt One Stag by sniper gun.");
    EXPECT_EQ(GUI_ControllerState::maplevel, 8);
    EXPECT_EQ(DragonCounterState::totalanimals, 1);
}

TEST_F(MissionChoiceTest, ALevelOutsideTheCatalogueWritesNothing) {
    GUI_ControllerState::hint = "kept";
    EXPECT_EQ(confirmAnimalMission(prefs, Animal::wolf, 9), nullptr);
    EXPECT_EQ(confirmMapMission(prefs, 26, 30), nullptr);
    // 9 and 26 are each one past the last level. The empty store shows that a rejected choice
    // leaves no half-written set of flags behind.
    EXPECT_TRUE(prefs.snapshot().empty());
    EXPECT_EQ(GUI_ControllerState::hint, "kept");
}

// Each field first gets a value unlike its start value, so one that the reset misses shows up.
// That is why gameover is set to false: it starts as true, and playerhealth starts at 100, not 0.
// A new shared field is covered only when it is added to both halves.
TEST_F(MissionChoiceTest, ResetRestoresEveryProgramStartValue) {
    GUI_ControllerState::timerstop = true;
    GUI_ControllerState::hint = "x";
    GUI_ControllerState::Reward = 9;
    GUI_ControllerState::pause = true;
    GUI_ControllerState::resume = true;
    GUI_ControllerState::missionfailed = true;
    GUI_ControllerState::missionsuccess = true;
    GUI_ControllerState::gameover = false;
    GUI_ControllerState::adstatus = true;
    GUI_ControllerState::time_Limit = 9;
    GUI_ControllerState::adcount = 9;
    GUI_ControllerState::maplevel = 9;
    FPSInputControllerState::firestatus = true;
    FPSInputControllerState::firecount = 9;
    FPSInputControllerState::movingTime = 9.0f;
    DragonCounterState::killedanimals = 9;
    DragonCounterState::totalanimals = 9;
    DragonCounterState::headshoots = 9;
    DragonCounterState::bodyshoots = 9;
    CoinsState::earning = 9;
    GUI_ScoreState::score = 9;
    PlayerHealthState::playerhealth = 9.0f;

    SharedStateRegistry::instance().resetAll();

    EXPECT_FALSE(GUI_ControllerState::timerstop);
    EXPECT_TRUE(GUI_ControllerState::hint.empty());
    EXPECT_EQ(GUI_ControllerState::Reward, 0);
    EXPECT_FALSE(GUI_ControllerState::pause);
    EXPECT_FALSE(GUI_ControllerState::resume);
    EXPECT_FALSE(GUI_ControllerState::missionfailed);
    EXPECT_FALSE(GUI_ControllerState::missionsuccess);
    EXPECT_TRUE(GUI_ControllerState::gameover);
    EXPECT_FALSE(GUI_ControllerState::adstatus);
    EXPECT_EQ(GUI_ControllerState::time_Limit, 0);
    EXPECT_EQ(GUI_ControllerState::adcount, 0);
    EXPECT_EQ(GUI_ControllerState::maplevel, 0);
    EXPECT_FALSE(FPSInputControllerState::firestatus);
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
    EXPECT_EQ(FPSInputControllerState::movingTime, 0.0f);
    EXPECT_EQ(DragonCounterState::killedanimals, 0);
    EXPECT_EQ(DragonCounterState::totalanimals, 0);
    EXPECT_EQ(DragonCounterState::headshoots, 0);
    EXPECT_EQ(DragonCounterState::bodyshoots, 0);
    EXPECT_EQ(CoinsState::earning, 0);
    EXPECT_EQ(GUI_ScoreState::score, 0);
    EXPECT_EQ(PlayerHealthState::playerhealth, 100.0f);
}

TEST_F(MissionChoiceTest, LevelStartKeepsTheMissionForARetry) {
    confirmMapMission(prefs, 13, 45);
    // Set after the confirm, which zeroes the count, so that the 2 can be seen to survive the
    // level start.
    GUI_ControllerState::adcount = 2;
    GUI_ControllerState::missionfailed = true;
    GUI_ControllerState::gameover = false;
    GUI_ControllerState::adstatus = false;

    GUI_ControllerState::startLevel();

    // A level starts with gameover true, the same value that a reset gives it.
    EXPECT_TRUE(GUI_ControllerState::gameover);
    EXPECT_FALSE(GUI_ControllerState::missionfailed);
    EXPECT_TRUE(GUI_ControllerState::adstatus);
    EXPECT_TRUE(GUI_ControllerState::resume);
    EXPECT_EQ(GUI_ControllerState::hint, "Hunt Two Wolf's by Sniper Gun.");
    EXPECT_EQ(GUI_ControllerState::time_Limit, 45);
    EXPECT_EQ(GUI_ControllerState::Reward, 2200);
    EXPECT_EQ(GUI_ControllerState::adcount, 2);
    EXPECT_EQ(GUI_ControllerState::maplevel, 13);
}

}  // namespace
}  // namespace tl

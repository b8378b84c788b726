// Mission choice text, and missions launched as the level screens launch them, run to their result.
#include <gtest/gtest.h>

#include <ostream>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "level/level_hud_set.hpp"
#include "level/mission_launch.hpp"
#include "level_fixture.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

using testing::LevelFixture;
using Match = GUI_ControllerState;
using Counts = DragonCounterState;

// The rows for refused texts leave kind, animal and level at their defaults, which are not read
// for them.
struct ParseCase {
    const char* name;
    const char* text;
    bool accepted;
    MissionChoice::Kind kind = MissionChoice::Kind::animal;
    int animal = 0;
    int level = 0;
};
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of ParseCase. The quotes make a stray space visible, as in "stag:3 ".
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.text << "\" " << (c.accepted ? "accepted" : "refused");
}

class ParseMissionChoiceTest : public ::testing::TestWithParam<ParseCase> {};

// The presence check is fatal on a mismatch, so the code after it runs with the choice and the row
// agreeing on whether there is one.
TEST_P(ParseMissionChoiceTest, AcceptsOnlyTheDocumentedForms) {
    const ParseCase& c = GetParam();
    const auto choice = parseMissionChoice(c.text);
    ASSERT_EQ(choice.has_value(), c.accepted) << '"' << c.text << '"';
    // A correctly refused text ends here, because an empty optional must not be dereferenced.
    if (!choice) return;
    EXPECT_EQ(choice->kind, c.kind);
    EXPECT_EQ(choice->animal, c.animal);
    EXPECT_EQ(choice->level, c.level);
}

using K = MissionChoice::Kind;
// Animals count from 0 in the order stag, rabbit, wolf, boar, eagle, duck, and map rows carry
// animal 0. Both ranges are tried at their edges: 8 passes and 9 fails for an animal, 25 passes
// and 26 fails for the map. HugeLevel does not fit a 32-bit int, so the parser has to refuse it
// without overflowing.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseMissionChoiceTest,
    ::testing::Values(ParseCase{"Stag3", "stag:3", true, K::animal, 0, 3},
                      ParseCase{"Rabbit1", "rabbit:1", true, K::animal, 1, 1},
                      ParseCase{"Wolf8", "wolf:8", true, K::animal, 2, 8},
                      ParseCase{"Boar5", "boar:5", true, K::animal, 3, 5},
                      ParseCase{"Eagle2", "eagle:2", true, K::animal, 4, 2},
                      ParseCase{"Duck7", "duck:7", true, K::animal, 5, 7},
                      ParseCase{"Map1", "map:1", true, K::map, 0, 1}, ParseCase{"Map25", "map:25", true, K::map, 0, 25},
                      ParseCase{"Map12", "map:12", true, K::map, 0, 12}, ParseCase{"StagLevelZero", "stag:0", false},
                      ParseCase{"StagLevelNine", "stag:9", false}, ParseCase{"MapLevelZero", "map:0", false},
                      ParseCase{"MapLevel26", "map:26", false}, ParseCase{"CapitalisedAnimal", "Stag:3", false},
                      ParseCase{"UnknownAnimal", "bear:1", false}, ParseCase{"NoColon", "stag3", false},
                      ParseCase{"NoLevel", "stag:", false}, ParseCase{"NoAnimal", ":3", false},
                      ParseCase{"Empty", "", false}, ParseCase{"NegativeLevel", "stag:-1", false},
                      ParseCase{"PlusSign", "stag:+3", false}, ParseCase{"LeadingZero", "stag:03", false},
                      ParseCase{"TrailingSpace", "stag:3 ", false}, ParseCase{"LeadingSpace", " stag:3", false},
                      ParseCase{"TwoColons", "stag:3:1", false}, ParseCase{"TrailingJunk", "map:1x", false},
                      ParseCase{"HugeLevel", "map:99999999999", false}),
    testing::CaseName{});

// Searching for single words leaves the wording and order of the help text free to change.
TEST(MissionChoiceForms, NameEveryAnimalAndBothRanges) {
    const std::string forms = missionChoiceForms();
    for (const char* word : {"stag", "rabbit", "wolf", "boar", "eagle", "duck", "map:N", "1-8", "1-25"}) {
        EXPECT_NE(forms.find(word), std::string::npos) << word;
    }
}

class MissionLaunchTest : public LevelFixture {
protected:
    // The index follows the place in the list, not the number in the name: Level4 gets 3 and
    // Level9 gets 7. Level3 is not in the list, so the tests that land there rely on the base
    // fixture for it.
    void SetUp() override {
        LevelFixture::SetUp();
        int index = 1;
        for (const char* name : {"Level1", "Level2", "Level4", "Level5", "Level6", "Level8", "Level9"}) {
            engine.scenes().add(name, index++, [](Scene& scene) { placeLevelHudSet(scene); });
        }
    }

    // A fatal assertion here leaves this helper but not the calling test, which then carries on in
    // whatever scene was loaded before.
    void launch(const char* text) {
        const auto choice = parseMissionChoice(text);
        ASSERT_TRUE(choice) << text;
        launchMission(engine, *choice);
        frames(1);  // the load happens at the end of the frame
    }

    // Needs a launched mission, since the launch is what sets the number of animals to kill.
    void winRun() {
        startRun();
        // Copying the total wins a mission of any size without firing a shot; the success flag is
        // then expected within 2.1 seconds.
        Counts::killedanimals = Counts::totalanimals;
        seconds(2.1);
        ASSERT_TRUE(Match::missionsuccess);
    }
};

// Flags are raised beforehand in two animal lists to show that a launch clears more than its own
// animal. "Ducklevel2" and "DuckLevel1" differ in the case of one letter, and that decides which
// of them is cleared.
TEST_F(MissionLaunchTest, AnimalLevelClearsEveryFlagThenWritesItsOwn) {
    engine.prefs().setInt("Staglevel4", 1);
    engine.prefs().setInt("Ducklevel2", 1);
    engine.prefs().setInt("DuckLevel1", 1);
    // An animal launch must leave this value alone, whereas a map launch overwrites it.
    Match::Reward = 900;
    launch("wolf:3");
    EXPECT_EQ(engine.scene().name(), "Level1");
    EXPECT_EQ(engine.prefs().getInt("Wolflevel3"), 1);
    EXPECT_EQ(engine.prefs().getInt("Staglevel4"), 0);
    EXPECT_EQ(engine.prefs().getInt("Ducklevel2"), 0);
    EXPECT_EQ(engine.prefs().getInt("DuckLevel1"), 1) << "map flags are not animal flags";
    EXPECT_EQ(Match::hint, "Hunt Two Wolf's by sniper gun.");
    EXPECT_EQ(Match::time_Limit, 30);
    EXPECT_EQ(Match::Reward, 900);
    EXPECT_EQ(Counts::totalanimals, 2);
    EXPECT_TRUE(Match::gameover) << "the level's HUD has woken";
}

TEST_F(MissionLaunchTest, MapLevelWritesItsGroupAndTheReward) {
    // Starting from 5 makes the later 0 proof of a reset, not of a value nobody touched.
    Match::adcount = 5;
    launch("map:12");
    EXPECT_EQ(engine.scene().name(), "Level8");
    EXPECT_EQ(engine.prefs().getInt("Lionlevel2"), 1);
    EXPECT_EQ(Match::Reward, 2000);
    EXPECT_EQ(Match::adcount, 0);
    EXPECT_EQ(Match::maplevel, 12);
    EXPECT_GT(Match::time_Limit, 0);
    EXPECT_EQ(Counts::totalanimals, 2);
}

// Winning duck level 4 stores 5, the number of the level it opens.
TEST_F(MissionLaunchTest, WinningAnAnimalLevelOpensTheNextLevelOfItsList) {
    launch("duck:4");
    ASSERT_EQ(engine.scene().name(), "Level3");
    winRun();
    EXPECT_EQ(engine.prefs().getInt("DuckLevelCompleted"), 5);
    EXPECT_EQ(engine.prefs().getInt("LastLevel"), 0) << "the map's progress is the map's";
}

// The stored value is two above the level won, 5 for level 3, unlike the animal counters, which
// store one above.
TEST_F(MissionLaunchTest, WinningAMapLevelShowsTheNextMarker) {
    launch("map:3");
    ASSERT_EQ(engine.scene().name(), "Level3");
    winRun();
    EXPECT_EQ(engine.prefs().getInt("LastLevel"), 5);
}

TEST_F(MissionLaunchTest, LosingAMapLevelLeavesTheMapAsItWas) {
    engine.prefs().setInt("LastLevel", 4);
    launch("map:2");
    startRun();
    // Waiting for the mission's own limit plus two seconds keeps the test valid if that limit is
    // changed.
    seconds(Match::time_Limit + 2);
    ASSERT_TRUE(Match::missionfailed);
    EXPECT_EQ(engine.prefs().getInt("LastLevel"), 4);
}

// Progress may rise but never fall: a win on level 1 must not replace the 9 already stored.
TEST_F(MissionLaunchTest, ReplayingAnOldMapLevelKeepsTheFurtherProgress) {
    engine.prefs().setInt("LastLevel", 9);
    launch("map:1");
    winRun();
    EXPECT_EQ(engine.prefs().getInt("LastLevel"), 9);
}

}  // namespace
}  // namespace tl

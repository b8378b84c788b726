// The unlock table: which won scene raises which completion counter, and its agreement with the animal lists.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "core/mission_catalogue.hpp"
#include "core/pref_keys.hpp"
#include "level/unlock_table.hpp"
#include "platform/prefs/prefs.hpp"
#include "support/animal_levels.hpp"

namespace tl {
namespace {

// A before of 0 stands for a counter that has not been written yet.
struct UnlockCase {
    const char* scene;
    const char* flag;
    const char* counter;
    int before;
    int after;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.scene << " won with " << c.flag << " raised: " << c.counter << " " << c.before << " -> " << c.after;
}

class UnlockTableTest : public ::testing::TestWithParam<UnlockCase> {};

// Each row starts from fresh preferences with a single flag raised, so a change in the counter can
// come from that flag alone.
TEST_P(UnlockTableTest, WonSceneRaisesTheCounterOfItsRaisedFlags) {
    const UnlockCase& c = GetParam();
    Log log;
    Prefs prefs(log);
    prefs.setInt(c.flag, 1);
    // Leaving the key out for 0 exercises the first unlock on a counter that does not exist.
    if (c.before) prefs.setInt(c.counter, c.before);
    applyUnlockTable(prefs, c.scene);
    EXPECT_EQ(prefs.getInt(c.counter), c.after);
}

// An unlock stores the flag's level plus one instead of adding one to the counter: Boarlevel7
// takes 3 straight to 8. The keys are case-sensitive and not spelled alike, RabbitLevel8 beside
// Wolflevel6, so copy them exactly.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnlockTableTest,
    ::testing::Values(UnlockCase{"Level1", "Wolflevel6", "WolfLevelCompleted", 0, 7},
                      UnlockCase{"Level1", "Boarlevel7", "BoarLevelCompleted", 3, 8},
                      UnlockCase{"Level2", "RabbitLevel8", "RabbitLevelCompleted", 0, 9},
                      UnlockCase{"Level2", "Eaglelevel5", "EagleLevelCompleted", 0, 6},
                      UnlockCase{"Level3", "Staglevel2", "StagLevelCompleted", 0, 3},
                      UnlockCase{"Level3", "Ducklevel4", "DuckLevelCompleted", 2, 5},
                      UnlockCase{"Level4", "Eaglelevel7", "EagleLevelCompleted", 0, 8},
                      UnlockCase{"Level4", "Boarlevel8", "BoarLevelCompleted", 0, 9},
                      UnlockCase{"Level5", "RabbitLevel1", "RabbitLevelCompleted", 0, 2},
                      UnlockCase{"Level6", "Staglevel1", "StagLevelCompleted", 0, 2},
                      UnlockCase{"Level6", "Wolflevel7", "WolfLevelCompleted", 0, 8},
                      // Replaying an old level leaves a higher counter.
                      UnlockCase{"Level6", "Staglevel1", "StagLevelCompleted", 5, 5},
                      // A flag of another scene's list unlocks nothing here.
                      UnlockCase{"Level4", "Wolflevel3", "WolfLevelCompleted", 0, 0},
                      // The map's own scenes have no rows.
                      UnlockCase{"Level8", "Staglevel1", "StagLevelCompleted", 0, 0},
                      // A map-only key that looks like a duck flag is not one.
                      UnlockCase{"Level3", "DuckLevel1", "DuckLevelCompleted", 0, 0}),
    [](const auto& info) {
        const UnlockCase& c = info.param;
        // GoogleTest requires unique names made of letters, digits and underscores. The "_from5"
        // ending separates the two Level6 rows that share the flag Staglevel1.
        return std::string(c.scene) + "_" + c.flag + (c.before ? "_from" + std::to_string(c.before) : "");
    });

// Here the key exists but holds 0, so the table must go by the flag's value and not by its
// presence.
TEST(UnlockTable, ALevelWithItsFlagDownUnlocksNothing) {
    Log log;
    Prefs prefs(log);
    prefs.setInt("Wolflevel5", 0);
    applyUnlockTable(prefs, "Level6");
    EXPECT_EQ(prefs.getInt("WolfLevelCompleted"), 0);
}

class EveryAnimalLevel : public ::testing::TestWithParam<testing::AnimalLevel> {};

// Ties two separately kept tables together. No matching row would mean that winning the level
// opens nothing, and a second one would be a duplicate, so the count has to be exactly one.
TEST_P(EveryAnimalLevel, IsUnlockedByOneRowInTheSceneItIsPlayedIn) {
    const AnimalMission* mission = animalMission(GetParam().animal, GetParam().level);
    // Fatal, because the loop below reads through this pointer.
    ASSERT_NE(mission, nullptr);
    int rows = 0;
    for (const UnlockRow& row : unlockRows()) {
        if (row.animal != mission->animal) continue;
        // One row can cover several levels of an animal, so the level is looked up in the row's
        // list.
        if (std::find(row.levels.begin(), row.levels.end(), mission->level) == row.levels.end()) continue;
        ++rows;
        // Checked inside the loop so that a failure shows the scene of the row that disagrees.
        EXPECT_EQ(row.scene, mission->scene);
    }
    EXPECT_EQ(rows, 1);
}

// The parameters come from the shared list of animal levels, so a level added there is checked
// here without a new row.
INSTANTIATE_TEST_SUITE_P(Levels, EveryAnimalLevel, ::testing::ValuesIn(testing::everyAnimalLevel()),
                         testing::AnimalLevelName{});

}  // namespace
}  // namespace tl

// The unlock table of the six level scenes.
#include "level/unlock_table.hpp"

#include <array>

#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "platform/prefs/prefs.hpp"

namespace tl {

namespace {

// Maps each level scene to the animal levels played in it and, after a win, raises the completion
// counters from the flags that are on. Across the scenes each animal's levels 1 to 8 appear
// exactly once, so a level moved to another scene must leave its old list. The rows hold spans
// over these arrays, which therefore need static lifetime.
constexpr std::array<int, 4> kLevel1Wolf{3, 4, 6, 8};
constexpr std::array<int, 4> kLevel1Boar{3, 5, 6, 7};
constexpr std::array<int, 3> kLevel2Rabbit{3, 5, 8};
constexpr std::array<int, 3> kLevel2Eagle{5, 6, 8};
constexpr std::array<int, 3> kLevel3Stag{2, 5, 8};
constexpr std::array<int, 8> kLevel3Duck{1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, 2> kLevel4Wolf{1, 2};
constexpr std::array<int, 4> kLevel4Boar{1, 2, 4, 8};
constexpr std::array<int, 5> kLevel4Eagle{1, 2, 3, 4, 7};
constexpr std::array<int, 3> kLevel5Stag{3, 4, 7};
constexpr std::array<int, 5> kLevel5Rabbit{1, 2, 4, 6, 7};
constexpr std::array<int, 2> kLevel6Stag{1, 6};
constexpr std::array<int, 2> kLevel6Wolf{5, 7};

constexpr std::array<UnlockRow, 13> kRows{{
    {"Level1", Animal::wolf, kLevel1Wolf},
    {"Level1", Animal::boar, kLevel1Boar},
    {"Level2", Animal::rabbit, kLevel2Rabbit},
    {"Level2", Animal::eagle, kLevel2Eagle},
    {"Level3", Animal::stag, kLevel3Stag},
    {"Level3", Animal::duck, kLevel3Duck},
    {"Level4", Animal::wolf, kLevel4Wolf},
    {"Level4", Animal::boar, kLevel4Boar},
    {"Level4", Animal::eagle, kLevel4Eagle},
    {"Level5", Animal::stag, kLevel5Stag},
    {"Level5", Animal::rabbit, kLevel5Rabbit},
    {"Level6", Animal::stag, kLevel6Stag},
    {"Level6", Animal::wolf, kLevel6Wolf},
}};

}  // namespace

std::span<const UnlockRow> unlockRows() { return kRows; }

void applyUnlockTable(Prefs& prefs, std::string_view sceneName) {
    for (const UnlockRow& row : kRows) {
        // Moves on instead of stopping, because a scene has several rows: Level4 has three.
        if (row.scene != sceneName) continue;
        for (int level : row.levels) {
            if (prefs.getInt(keys::animalLevelFlag(row.animal, level)) == keys::kOn) {
                // With wolf level 3 flagged in Level1, the wolf counter is raised to 4. Level 8
                // gives 9, one past the end of the list.
                raiseTo(prefs, keys::completionKey(row.animal), level + 1);
            }
        }
    }
}

}  // namespace tl

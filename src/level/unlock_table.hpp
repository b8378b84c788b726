// Which animal-list levels a won level scene completes, and the raise of their completion counters.
#pragma once

#include <span>
#include <string_view>

#include "core/animal.hpp"

namespace tl {

class Prefs;

/// One row: in `scene`, the listed levels of `animal`'s list.
struct UnlockRow {
    std::string_view scene;
    Animal animal = Animal::stag;
    std::span<const int> levels;
};

std::span<const UnlockRow> unlockRows();

/// After a won mission in `sceneName`: for every level k of the scene's rows
/// whose flag reads 1, raises the animal's completion counter to k + 1 (never
/// lowers it), so the next level of that list opens.
void applyUnlockTable(Prefs& prefs, std::string_view sceneName);

}  // namespace tl

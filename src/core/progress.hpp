// The rules every screen applies to the stored progress: first-run seeds, unlock raises, purchases and what is open.
#pragma once

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>

#include "core/animal.hpp"

namespace tl {

class Prefs;

/// Cash and bonus arithmetic: a result beyond the stored 32-bit range stops at
/// its end instead of wrapping round, so a player near the top of the range
/// stays at the top (a wrapped sum once showed -2147483424 on the result panel).
/// Any two ints multiply and add exactly in 64 bits, so clamping that result is exact.
constexpr int saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
constexpr int saturatingAdd(int a, int b) { return saturated(static_cast<long long>(a) + b); }
constexpr int saturatingSubtract(int a, int b) { return saturated(static_cast<long long>(a) - b); }
constexpr int saturatingMultiply(int a, int b) { return saturated(static_cast<long long>(a) * b); }

/// "FX" reads exactly 1.
bool effectsOn(const Prefs& prefs);

/// Cash seed of a starting cash mirror: returns the stored cash when it is not
/// 0; otherwise writes the starting cash and returns nothing, so the mirror
/// keeps its old value until its next refresh. Cash spent to exactly 0 is seeded again.
std::optional<int> seedCash(Prefs& prefs);
/// Writes weapon 1 as the choice when none is stored.
void seedWeapon(Prefs& prefs);
/// Turns music and effects on when they were never set, each on its own.
void seedSound(Prefs& prefs);

/// Writes `value` under `key` when the stored value is lower; never lowers it.
void raiseTo(Prefs& prefs, std::string_view key, int value);

/// Level k (k >= 2) of an animal list opens when the completion counter reads at least k; level 1 is always open.
constexpr bool animalLevelOpen(int completionCounter, int level) { return level == 1 || completionCounter >= level; }
/// Map marker k (k >= 2) shows when "LastLevel" reads more than k; marker 1 always shows.
constexpr bool mapMarkerShown(int lastLevel, int level) { return level == 1 || lastLevel > level; }

/// Writes 0 to all 48 per-animal level flags, stag 1 … duck 8, as the level list scene does when it starts.
void clearAnimalLevelFlags(Prefs& prefs);

/// Buys map level `level` for `price`: succeeds only when the cash is strictly
/// greater than the price, then takes the price and marks the level bought.
bool purchaseMapLevel(Prefs& prefs, int level, int price);

/// After a won map level k, shows the marker of level k + 1 by raising
/// "LastLevel" to k + 2. Does nothing for k <= 0 (a mission from the animal lists).
void raiseMapProgress(Prefs& prefs, int mapLevel);

}  // namespace tl

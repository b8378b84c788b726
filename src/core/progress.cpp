// First-run seeds, unlock raises and purchases on the preference store.
#include "core/progress.hpp"

#include <string>

#include "core/pref_keys.hpp"
#include "platform/prefs/prefs.hpp"

namespace tl {

// Reads and updates stored settings, cash and progress through the preference store. The seeding
// functions treat 0 as "not stored yet" and leave other values alone, so they can run repeatedly.
// Unlocks go through raiseTo(), which never lowers a value.
bool effectsOn(const Prefs& prefs) { return prefs.getInt(keys::fx) == keys::kOn; }

std::optional<int> seedCash(Prefs& prefs) {
    const int cash = prefs.getInt(keys::earnings);
    if (cash != 0) return cash;
    // The empty result tells the caller that the starting cash was only now written.
    prefs.setInt(keys::earnings, keys::kStartingCash);
    return std::nullopt;
}

void seedWeapon(Prefs& prefs) {
    if (prefs.getInt(keys::gun) == 0) prefs.setInt(keys::gun, keys::kFirstGun);
}

void seedSound(Prefs& prefs) {
    if (prefs.getInt(keys::music) == 0) prefs.setInt(keys::music, keys::kOn);
    if (prefs.getInt(keys::fx) == 0) prefs.setInt(keys::fx, keys::kOn);
}

void raiseTo(Prefs& prefs, std::string_view key, int value) {
    if (prefs.getInt(key) < value) prefs.setInt(key, value);
}

void clearAnimalLevelFlags(Prefs& prefs) {
    for (Animal animal : kAllAnimals) {
        for (int level = 1; level <= kLevelsPerAnimal; ++level) prefs.setInt(keys::animalLevelFlag(animal, level), 0);
    }
}

bool purchaseMapLevel(Prefs& prefs, int level, int price) {
    const std::string key = keys::mapPurchaseKey(level);
    if (key.empty()) return false;  // level 1 is never bought
    const int cash = prefs.getInt(keys::earnings);
    // Cash must exceed the price: with a price of 1000, 1000 is refused and 1001 leaves 1.
    if (cash <= price) return false;
    prefs.setInt(keys::earnings, saturatingSubtract(cash, price));
    prefs.setInt(key, keys::kOn);
    return true;
}

// Finishing map level 3 stores at least 5, which shows marker 4 but not marker 5.
void raiseMapProgress(Prefs& prefs, int mapLevel) {
    if (mapLevel <= 0) return;
    // A marker j shows once "LastLevel" exceeds j, so level k + 1 needs k + 2.
    raiseTo(prefs, keys::lastLevel, mapLevel + 2);
}

}  // namespace tl

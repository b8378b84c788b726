// Key builders of the numbered preference families.
#include "core/pref_keys.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace tl::keys {

namespace {

// Spells the save's key strings from fixed tables and small builders. The tables are indexed by
// animal index or by weapon number minus 2, so the order of their entries is part of the lookup.
// Fixed words are handed out as views of literals and the numbered level flags as views into a
// table built on first use, while purchase keys are made anew on each call. The full key list is
// gathered once from these same builders, and the membership test answers from a set laid over
// that list.
constexpr std::array<std::string_view, kAnimalCount> kCompletionKeys{
    "StagLevelCompleted", "RabbitLevelCompleted", "WolfLevelCompleted",
    "BoarLevelCompleted", "EagleLevelCompleted",  "DuckLevelCompleted"};

// Only the rabbit word has a capital L; the keys are case-sensitive.
constexpr std::array<std::string_view, kAnimalCount> kFlagWords{"Staglevel",  "RabbitLevel", "Wolflevel",
                                                                "Boarlevel",  "Eaglelevel",  "Ducklevel"};

constexpr std::array<std::string_view, 6> kGunOwnedKeys{"Gun2", "Gun3", "Gun4", "Gun5", "Gun6", "Gun7"};

constexpr std::array<std::string_view, 4> kGroup1{"WolflevelNight", "BearLevel1", "Bear_NightLevel1",
                                                  "Lion_NightLevel1"};
// "Staglevel1" to "Staglevel4" and "RabbitLevel1" are spelled exactly like flags of the animal
// lists, so the map and those lists write the same stored values.
constexpr std::array<std::string_view, 7> kGroup2{"Staglevel1", "Staglevel2", "Staglevel3",  "Staglevel4",
                                                  "Lionlevel1", "Lionlevel2", "RabbitLevel1"};
// "DuckLevel1" and the duck list's "Ducklevel1" differ in case and are two separate keys; changing
// the spelling of either would merge them.
constexpr std::array<std::string_view, 3> kGroup3{"DuckLevel1", "Staglevel1Night", "Ducklevel1Night"};
constexpr std::array<std::string_view, 5> kGroup4{"Wolflevel1", "Wolflevel2", "Bearlevel2", "Eaglelevel2",
                                                  "Eaglelevel4"};
constexpr std::array<std::string_view, 6> kGroup5{"Stag_Snow_Level1", "Stag_Snow_Level2", "Bear_Snow_Level1",
                                                  "Bear_Snow_Level2", "Lion_Snow_Level1", "Lion_Snow_Level2"};

// Built once so callers can hold the keys as views for the whole run.
const std::array<std::string, kAnimalCount * kLevelsPerAnimal>& animalLevelFlags() {
    static const auto flags = [] {
        std::array<std::string, kAnimalCount * kLevelsPerAnimal> built;
        for (int a = 0; a < kAnimalCount; ++a) {
            for (int level = 1; level <= kLevelsPerAnimal; ++level) {
                // Eight slots per animal, levels counted from 1: rabbit level 3 goes to 1 * 8 + 3
                // - 1 = 10, duck level 8 to the last slot, 47.
                built[static_cast<size_t>(a * kLevelsPerAnimal + level - 1)] =
                    std::string(kFlagWords[static_cast<size_t>(a)]) + std::to_string(level);
            }
        }
        return built;
    }();
    return flags;
}

}  // namespace

std::string_view gunOwnedKey(int weapon) {
    if (weapon < 2 || weapon > 7) return {};
    return kGunOwnedKeys[static_cast<size_t>(weapon - 2)];
}

std::string_view completionKey(Animal animal) { return kCompletionKeys[static_cast<size_t>(animalIndex(animal))]; }

std::string_view animalLevelFlagWord(Animal animal) { return kFlagWords[static_cast<size_t>(animalIndex(animal))]; }

std::string_view animalLevelFlag(Animal animal, int level) {
    // Without this test stag level 9 would compute index 8 and return "RabbitLevel1", the flag of
    // another animal.
    if (level < 1 || level > kLevelsPerAnimal) return {};
    return animalLevelFlags()[static_cast<size_t>(animalIndex(animal) * kLevelsPerAnimal + level - 1)];
}

std::string mapPurchaseKey(int level) {
    // The key is returned as an owned string, so a view taken from the temporary dangles once the
    // statement ends.
    if (level < 2 || level > 25) return {};
    return "Level" + std::to_string(level);
}

std::span<const std::string_view> mapFlagGroup(int group) {
    switch (group) {
        case 1: return kGroup1;
        case 2: return kGroup2;
        case 3: return kGroup3;
        case 4: return kGroup4;
        case 5: return kGroup5;
        default: return {};
    }
}

const std::vector<std::string>& knownKeys() {
    static const auto all = [] {
        std::vector<std::string> built;
        for (std::string_view key : {earnings, gun, music, fx, soundfx, shotCard, selectedAnimal, lastLevel, zoom, shoot, aim}) {
            built.emplace_back(key);
        }
        for (int weapon = 2; weapon <= 7; ++weapon) built.emplace_back(gunOwnedKey(weapon));
        for (Animal animal : kAllAnimals) {
            built.emplace_back(completionKey(animal));
            for (int level = 1; level <= kLevelsPerAnimal; ++level) built.emplace_back(animalLevelFlag(animal, level));
        }
        for (int level = 2; level <= 25; ++level) built.push_back(mapPurchaseKey(level));
        for (int group = 1; group <= kMapFlagGroupCount; ++group) {
            for (std::string_view flag : mapFlagGroup(group)) built.emplace_back(flag);
        }
        // A map flag may also be an animal level flag ("Staglevel1"): each key once.
        std::vector<std::string> once;
        // The search is quadratic but runs once, and the first occurrence keeps its place, so the
        // order above survives.
        for (std::string& key : built) {
            if (std::find(once.begin(), once.end(), key) == once.end()) once.push_back(std::move(key));
        }
        return once;
    }();
    return all;
}

bool isKnownKey(std::string_view key) {
    // The set holds views into the strings of knownKeys(), which works because that static vector
    // is never changed after it is built.
    static const std::unordered_set<std::string_view> known(knownKeys().begin(), knownKeys().end());
    return known.contains(key);
}

}  // namespace tl::keys

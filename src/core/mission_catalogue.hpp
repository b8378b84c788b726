// The constant catalogue of missions: the 25-level map and the six eight-level animal lists.
#pragma once

#include <span>
#include <string_view>

#include "core/animal.hpp"

namespace tl {

inline constexpr int kMapLevelCount = 25;

/// One level of the level map. Its time limit is scene configuration of the
/// map screen (see defaultMapLevelTime).
struct MapMission {
    int level = 0;
    /// First line of the map's description popup.
    std::string_view description;
    /// Mission text handed to the HUD's start panel.
    std::string_view hint;
    int target = 0;
    /// Shown in the popup and stored in the match state; the payout is computed by the HUD.
    int reward = 0;
    /// Cost of unlocking; 0 for level 1, which is never bought.
    int price = 0;
    /// Written 1 at launch; every other flag of `flagGroup` is written 0.
    std::string_view flag;
    int flagGroup = 0;
    std::string_view scene;
};

/// One level of an animal's list.
struct AnimalMission {
    Animal animal = Animal::stag;
    int level = 0;
    std::string_view hint;
    int target = 0;
    /// Seconds.
    int timeLimit = 0;
    std::string_view scene;
    /// Flags of other animals written 0 at launch, besides the animal's own eight.
    std::span<const std::string_view> otherFlagsCleared;
    /// When not 0, launching also raises the animal's completion counter to this value.
    int completionRaise = 0;
};

/// The record of map level 1..25, or null.
const MapMission* mapMission(int level);
std::span<const MapMission> mapMissions();

/// The record of level 1..8 of the animal's list, or null.
const AnimalMission* animalMission(Animal animal, int level);
std::span<const AnimalMission> animalMissions(Animal animal);

/// The level map scene's time limit in seconds for map level 1..25 (0 outside):
/// what the map screen's `LevelTime` holds unless a scene sets other values.
int defaultMapLevelTime(int level);

}  // namespace tl

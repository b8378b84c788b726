// What a level-choice screen hands to the coming level scene when a level is confirmed, short of loading it.
#pragma once

#include "core/animal.hpp"
#include "core/mission_catalogue.hpp"

namespace tl {

class Prefs;

/// The writes of a level button of an animal list: the level's own flag 1,
/// the animal's seven other flags and the level's listed foreign flags 0, the
/// completion raise of the level if it has one, then the kill target, time
/// limit and mission text; `maplevel` 0. `Reward` and `adcount` stay.
/// Returns the level's record (its scene is the one to load), or null with
/// nothing written for a level outside 1..8.
const AnimalMission* confirmAnimalMission(Prefs& prefs, Animal animal, int level);

/// The writes of the level map's Play button for map level 1..25: the level's
/// group of scene flags (its own 1, the rest 0, in group order), then
/// `adcount` 0, `time_Limit` = `timeLimit`, `Reward`, `hint`, the kill target
/// and `maplevel` = level. Returns the record, or null with nothing written.
const MapMission* confirmMapMission(Prefs& prefs, int level, int timeLimit);

}  // namespace tl

// The hunt's sounds made at scene build: a shot per rifle class, bites, animal calls and the ambience of a level.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace tl {

/// The shot of rifle `number` (1 to 7): the class of its cartridge sets how sharp the crack,
/// how deep the boom and how long the roll across the land. Named "rifle_fire_<number>".
AudioClipRef rifleShot(int number);

/// A predator's snarl and snapping jaws, "animal_bite".
AudioClipRef biteSound();

/// The call of an animal kind ("stag", "wolf", "boar", "bear", "lion", "duck", "eagle",
/// "rabbit"), named "<kind>_call"; null for a kind without one.
AudioClipRef animalCall(std::string_view kind);

/// Seamless loops for a level's ambience: birdsong by day ("ambience_birds"), crickets at
/// night ("ambience_night") and lapping water ("ambience_water").
AudioClipRef birdsLoop();
AudioClipRef nightLoop();
AudioClipRef waterLapLoop();

/// Every sound above, for the checks that they are whole and never clip.
std::vector<AudioClipRef> allGameSounds();

}  // namespace tl

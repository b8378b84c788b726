// The death every rabbit and boar class shares: sound, "deadbody", the "death" clip, collider off, one more killed animal.
#pragma once

#include <string_view>

#include "animals/blocks/death_sequence.hpp"
#include "core/level_counters.hpp"

namespace tl {

inline constexpr std::string_view kSmallGameDeathClip = "death";

/// The death steps of a rabbit or boar whose animated object is `animated`: the sound
/// when "FX" reads 1, then "death" on `animated`, whose collider goes off so bullets no
/// longer stop at the carcass, and `killedanimals` + 1.
inline DeathSteps smallGameDeath(SceneObject* animated, const AudioClipRef& sound) {
    DeathSteps steps;
    steps.sound = sound;
    steps.animated = animated;
    steps.deathClip = kSmallGameDeathClip;
    steps.colliderOff = true;
    steps.counter = &DragonCounterState::killedanimals;
    return steps;
}

}  // namespace tl

// A predator's bite and death: health taken per frame of an attack, and the shared-name kill every predator dies by.
#pragma once

#include <string_view>

#include "animals/blocks/death_sequence.hpp"
#include "core/level_counters.hpp"

namespace tl {

/// Health a wolf or the lion takes on each frame of its bite.
inline constexpr float kWolfBite = 1.0f;
/// Health a bear takes on each frame of its bite.
inline constexpr float kBearBite = 0.8f;

/// Takes `amount` from the hunter's health while it is not negative. The bite is per
/// frame, not per second, and the last one may leave the health up to one bite below
/// 0: the health component, not the predator, declares the failure.
inline void bitePlayer(float amount) {
    if (PlayerHealthState::playerhealth >= 0.0f) PlayerHealthState::playerhealth -= amount;
}

/// The death of a predator shot by name: its sound, the tag, `deathClip` on `animated`,
/// the collider off (so bullets pass the carcass) and one more `killedanimals`.
inline DeathSteps predatorDeath(SceneObject* animated, const AudioClipRef& sound, std::string_view deathClip) {
    DeathSteps steps;
    steps.sound = sound;
    steps.animated = animated;
    steps.deathClip = deathClip;
    steps.colliderOff = true;
    steps.counter = &DragonCounterState::killedanimals;
    return steps;
}

}  // namespace tl

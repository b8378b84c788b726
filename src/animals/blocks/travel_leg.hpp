// One leg of travel towards a point: measure, then either step on with the travel clip or report the arrival.
#pragma once

#include <string_view>

#include "animals/blocks/arrival.hpp"
#include "animals/blocks/steering.hpp"

namespace tl {

class ClipPlayer;
class SceneObject;

/// The animal as the legs move it this frame: the moved and animated object, its
/// clip player (may be null: the animal moves silently), turning factor and frame time.
struct Mover {
    SceneObject* body = nullptr;
    ClipPlayer* clips = nullptr;
    float rotationSpeed = 3.0f;
    float deltaTime = 0.0f;
    SteerPlane plane = SteerPlane::ground;

    /// The mover of `body` with the clip player found on it.
    static Mover of(SceneObject* body, float rotationSpeed, float deltaTime, SteerPlane plane = SteerPlane::ground);

    /// Requests `clip` (one already playing keeps running); nothing without a player.
    void play(std::string_view clip) const;
};

/// Measures the distance from the body to `point` into `distance`; when it draws the
/// animal on, plays `travelClip` and makes a steering step at `speed`. Returns what the
/// distance meant; the caller carries out an arrival. No body or no point: `neither`.
Reach travelLeg(const Mover& mover, const SceneObject* point, float speed, std::string_view travelClip,
                float& distance, ArrivalRule rule = ArrivalRule::beyondRadius);

}  // namespace tl

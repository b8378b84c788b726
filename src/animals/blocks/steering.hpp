// The steering step: swing the nose part of the way towards a point, then walk along it.
#pragma once

#include "platform/math/math.hpp"

namespace tl {

class Transform;

enum class SteerPlane {
    /// Ground animals turn about the vertical only and never pitch.
    ground,
    /// Birds look along the full direction, so they climb and dive.
    free,
};

/// Turns `body` from its rotation towards the one looking at `point` by the fraction
/// `rotationSpeed` × `deltaTime` (1 or more completes the turn), then moves it along
/// its new forward direction by `speed` × `deltaTime`. It can overshoot and circle
/// a point that lies behind it.
void steerTowards(Transform& body, const Vec3& point, float speed, float rotationSpeed, float deltaTime,
                  SteerPlane plane = SteerPlane::ground);

}  // namespace tl

// How the player's settings shape a drag into a turn: sensitivity, inverted vertical look, and the turn of each zoom step.
#pragma once

#include <cmath>
#include <optional>

#include "platform/math/math.hpp"
#include "platform/settings/settings_values.hpp"

namespace tl {

/// The field of view of the player's view camera when the scope is off, degrees.
inline constexpr float kUnzoomedFov = 60.0f;

/// The field of view of a scope that magnifies `magnification` times a view `baseFov` wide.
inline float stepFieldOfView(float baseFov, float magnification) {
    const float halfTan = std::tan(baseFov * 0.5f * kDegToRad);
    return 2.0f * std::atan(halfTan / magnification) * kRadToDeg;
}

/// The turn multiplier of a zoom step whose field of view is `stepFov` over an
/// unzoomed `baseFov`: the player's own `chosen` one, or else stepFov / baseFov.
/// That ratio keeps a drag moving the target under the crosshair the same
/// distance on screen at every magnification, since the picture spans stepFov
/// degrees where it spanned baseFov. 1 for a view without a width.
inline float zoomTurnMultiplier(float baseFov, float stepFov, std::optional<float> chosen) {
    if (chosen) return *chosen;
    return baseFov > 0.0f && stepFov > 0.0f ? stepFov / baseFov : 1.0f;
}

namespace look {

/// The drag as the player's settings make it: scaled by the look sensitivity, its
/// vertical part turned round when looking is inverted.
inline Vec2 playerDrag(Vec2 drag, const SettingsValues& settings) {
    return {drag.x * settings.lookSensitivity,
            drag.y * settings.lookSensitivity * (settings.invertVertical ? -1.0f : 1.0f)};
}

}  // namespace look
}  // namespace tl

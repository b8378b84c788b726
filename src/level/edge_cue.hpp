// Where on the screen's edge an arrow to a sound's source goes, and which way it points.
#pragma once

#include <string_view>

#include "platform/math/math.hpp"

namespace tl {

struct EdgeCue {
    /// Degrees from the view's forward direction, turning right: 0 ahead, 90 right, ±180 behind, -90 left.
    float bearing = 0.0f;
    /// Centre of the arrow on the screen, pixels from the top-left corner.
    Vec2 position{0.0f};
    /// One of the eight arrows, pointing the way the player should turn to face the source.
    std::string_view glyph;
};

/// The arrow for a source at `source` heard from `eye` looking along `rotation`, on a
/// `width` × `height` screen, `margin` pixels in from the edge. Up the screen is ahead, down
/// behind: the arrows go round the edge as the source goes round the player.
EdgeCue edgeCue(const Vec3& eye, const Quat& rotation, const Vec3& source, float width, float height, float margin);

/// Whether a source at `bearing` degrees (see EdgeCue) lies outside a view `horizontalFov` degrees wide.
inline bool outsideView(float bearing, float horizontalFov) { return std::abs(bearing) > horizontalFov * 0.5f; }

/// The horizontal field of view of a camera `verticalFov` degrees high on a screen of that aspect.
float horizontalFieldOfView(float verticalFov, float width, float height);

}  // namespace tl

// Edge arrows: the bearing of a source in the view's own frame, and its place round the screen's edge.
#include "level/edge_cue.hpp"

#include <array>
#include <cmath>

namespace tl {

EdgeCue edgeCue(const Vec3& eye, const Quat& rotation, const Vec3& source, float width, float height, float margin) {
    static constexpr std::array<std::string_view, 8> kArrows{"↑", "↗", "→", "↘", "↓", "↙", "←", "↖"};
    const Vec3 local = glm::inverse(rotation) * (source - eye);
    EdgeCue cue;
    // Straight above or below reads as ahead: the arrow should not spin on a rounding error.
    cue.bearing = (std::abs(local.x) < 1e-6f && std::abs(local.z) < 1e-6f)
                      ? 0.0f
                      : std::atan2(local.x, local.z) * kRadToDeg;
    const float radians = cue.bearing * kDegToRad;
    cue.position = {width * 0.5f + std::sin(radians) * (width * 0.5f - margin),
                    height * 0.5f - std::cos(radians) * (height * 0.5f - margin)};
    const int sector = static_cast<int>(std::lround(cue.bearing / 45.0f));
    cue.glyph = kArrows[static_cast<std::size_t>(((sector % 8) + 8) % 8)];
    return cue;
}

float horizontalFieldOfView(float verticalFov, float width, float height) {
    if (height <= 0.0f) return verticalFov;
    const float halfTan = std::tan(verticalFov * 0.5f * kDegToRad) * (width / height);
    return 2.0f * std::atan(halfTan) * kRadToDeg;
}

}  // namespace tl

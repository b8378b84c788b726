// A view into the scene: projection, clear, draw order and the screen-to-world mapping.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/color.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

enum class CameraClear { sky, solidColor, depthOnly, nothing };

/// Image effects are the other components of the camera's object that
/// override `onImage`; `runImageEffects` passes each rendered image through them.
/// The screen is the engine's input screen size; screen points are pixels
/// with the origin at the bottom-left, z the distance along the view.
class Camera : public ComponentOf<Camera> {
public:
    /// Vertical, degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Cameras draw in rising depth; the highest one ends on top.
    float depth = 0.0f;
    CameraClear clear = CameraClear::sky;
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = 0xffffffffu;

    float aspect() const;
    /// Left-handed perspective, depth -1..1.
    Mat4 projectionMatrix() const;
    /// World to camera space (scale of the object ignored).
    Mat4 viewMatrix() const;

    Vec3 screenToWorldPoint(const Vec3& screenPoint) const;
    Vec3 worldToScreenPoint(const Vec3& worldPoint) const;

    /// Active and enabled cameras of `scene`, lowest depth first (ties in scene order).
    static std::vector<Camera*> inRenderOrder(const Scene& scene);

    const char* typeName() const override { return "Camera"; }
};

}  // namespace tl

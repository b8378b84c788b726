// The steering step.
#include "animals/blocks/steering.hpp"

#include "platform/scene/transform.hpp"

namespace tl {

void steerTowards(Transform& body, const Vec3& point, float speed, float rotationSpeed, float deltaTime,
                  SteerPlane plane) {
    Vec3 position = body.position();
    Vec3 toPoint = point - position;
    // Without the height difference the look direction is level, so a ground animal does not tilt
    // towards a higher or lower point.
    if (plane == SteerPlane::ground) toPoint.y = 0.0f;
    const Quat turned = slerp(body.rotation(), lookRotation(toPoint, axis::up), rotationSpeed * deltaTime);
    // The step follows the turned nose, not the line to the point, so the path curves.
    position += (turned * axis::forward) * (speed * deltaTime);
    body.setPositionAndRotation(position, turned);
}

}  // namespace tl

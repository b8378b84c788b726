// Placing authored shapes in the world and bounding them.
#include "platform/physics/shapes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/heightfield.hpp"

namespace tl {

// Turns an authored shape into world space and computes the axis-aligned box around the result.
// Sizes take the absolute scale, so a mirrored object keeps positive extents, and each shape type
// fills only the fields its own tests read. boundsOf works from that placed form alone, so scale
// and rotation are already in it.
WorldShape placeShape(const ShapeDesc& shape, const Vec3& position, const Quat& rotation, const Vec3& scale) {
    WorldShape w;
    w.type = shape.type;
    const Vec3 s = glm::abs(scale);
    // The offset keeps the sign of the scale: centre (1, 0, 0) under scale (-2, 1, 1) lands 2
    // units on the negative side before rotation.
    const Vec3 center = position + rotation * (scale * shape.center);
    switch (shape.type) {
        case ShapeType::sphere:
            w.center = center;
            w.radius = std::abs(shape.radius) * std::max({s.x, s.y, s.z});
            break;
        case ShapeType::box:
            w.center = center;
            w.halfExtents = glm::abs(shape.halfExtents) * s;
            w.axes[0] = glm::normalize(rotation * axis::right);
            w.axes[1] = glm::normalize(rotation * axis::up);
            w.axes[2] = glm::normalize(rotation * axis::forward);
            break;
        case ShapeType::capsule: {
            const int a = std::clamp(shape.axis, 0, 2);
            const float axisScale = s[a];
            // The modulo picks the two axes across the capsule: for axis 1 they are 2 and 0.
            const float otherScale = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            w.radius = std::abs(shape.radius) * otherScale;
            // Height 2 and radius 0.5 at unit scale give 0.5, so the tips lie 1 from the centre. A
            // height under twice the radius clamps to 0, which leaves a sphere.
            const float halfSegment = std::max(0.0f, std::abs(shape.height) * axisScale * 0.5f - w.radius);
            Vec3 local(0.0f);
            local[a] = 1.0f;
            const Vec3 dir = glm::normalize(rotation * local);
            w.center = center;
            w.segmentA = center - dir * halfSegment;
            w.segmentB = center + dir * halfSegment;
            break;
        }
        case ShapeType::heightfield:
            w.center = position;
            // A raw pointer without ownership: the description, or another holder, must keep the
            // heightfield alive while this shape is in use.
            w.heightfield = shape.heightfield.get();
            break;
    }
    return w;
}

Aabb boundsOf(const WorldShape& w) {
    Aabb b;
    switch (w.type) {
        case ShapeType::sphere:
            b.min = w.center - Vec3(w.radius);
            b.max = w.center + Vec3(w.radius);
            break;
        case ShapeType::box: {
            // Sums each axis's reach along x, y and z. A unit half-extent cube turned 45° about y
            // reaches 0.707 + 0.707 = 1.414 along x.
            const Vec3 e = glm::abs(w.axes[0]) * w.halfExtents.x + glm::abs(w.axes[1]) * w.halfExtents.y +
                           glm::abs(w.axes[2]) * w.halfExtents.z;
            b.min = w.center - e;
            b.max = w.center + e;
            break;
        }
        case ShapeType::capsule:
            b.min = glm::min(w.segmentA, w.segmentB) - Vec3(w.radius);
            b.max = glm::max(w.segmentA, w.segmentB) + Vec3(w.radius);
            break;
        case ShapeType::heightfield:
            // Without a heightfield the bounds stay empty and overlap nothing.
            if (w.heightfield) {
                b.min = w.center + Vec3(0.0f, w.heightfield->minHeight(), 0.0f);
                b.max = w.center + Vec3(w.heightfield->size().x, w.heightfield->maxHeight(), w.heightfield->size().y);
            }
            break;
    }
    return b;
}

}  // namespace tl

// Collision shapes: their description in an object's frame and their world-space form.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/math.hpp"

namespace tl {

class Heightfield;

enum class ShapeType : uint8_t { sphere, box, capsule, heightfield };

/// Axis-aligned bounds. A default box is empty (min above max) and overlaps nothing.
struct Aabb {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};

    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    void grow(const Aabb& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    float surfaceArea() const {
        const Vec3 e = glm::max(max - min, Vec3(0.0f));
        return 2.0f * (e.x * e.y + e.y * e.z + e.z * e.x);
    }
};

/// A shape as authored on an object: sizes in the object's units, offset by `center`.
struct ShapeDesc {
    ShapeType type = ShapeType::sphere;
    Vec3 center{0.0f};
    float radius = 0.5f;        ///< sphere, capsule
    Vec3 halfExtents{0.5f};     ///< box
    float height = 2.0f;        ///< capsule, tip to tip (at least 2 × radius)
    int axis = 1;               ///< capsule axis in the object's frame: 0 x, 1 y, 2 z
    /// Heightfield shapes: the surface, shared between copies. Its corner (0, 0) sits at
    /// the object's position; the object's rotation and scale do not apply to it.
    std::shared_ptr<const Heightfield> heightfield;

    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

/// A shape placed in the world, the form every query and contact test reads.
struct WorldShape {
    ShapeType type = ShapeType::sphere;
    Vec3 center{0.0f};       ///< sphere and box centre; heightfield corner at its base
    float radius = 0.0f;     ///< sphere, capsule
    Vec3 halfExtents{0.0f};  ///< box
    Vec3 axes[3] = {axis::right, axis::up, axis::forward};  ///< box axes (unit, orthogonal)
    Vec3 segmentA{0.0f};     ///< capsule: centres of its two end spheres
    Vec3 segmentB{0.0f};
    const Heightfield* heightfield = nullptr;
};

/// The world form of `shape` on an object at `position`/`rotation` with `scale`.
/// Spheres take the largest absolute scale component; capsules scale their length
/// by the axis component and their radius by the largest of the other two.
WorldShape placeShape(const ShapeDesc& shape, const Vec3& position, const Quat& rotation, const Vec3& scale);

Aabb boundsOf(const WorldShape& shape);

}  // namespace tl

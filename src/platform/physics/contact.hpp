// Narrow phase: whether two world-space shapes touch, and how deep.
#pragma once

#include "platform/physics/shapes.hpp"

namespace tl {

/// One contact between shapes a and b.
struct ContactPoint {
    Vec3 point{0.0f};
    /// Unit normal pointing from b towards a: moving a along it separates them.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;  ///< penetration along `normal`, > 0 when touching
};

/// True when `a` and `b` overlap, with the deepest contact in `out`. Each pair
/// yields one contact, which is all a body without contact-driven spin needs.
/// Two heightfields never touch.
bool collideShapes(const WorldShape& a, const WorldShape& b, ContactPoint& out);

/// Closest point to `p` on the segment a–b.
Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b);
/// Closest points between segments p1–q1 and p2–q2.
void closestBetweenSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2);

}  // namespace tl

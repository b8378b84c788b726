// Ray casts of the physics space: broad phase traversal, then the exact shape tests.
#include <algorithm>
#include <cmath>

#include "platform/physics/heightfield.hpp"
#include "platform/physics/physics_space.hpp"
#include "platform/physics/shape_ray.hpp"

namespace tl {

namespace {

// Casts rays against the space's colliders in two stages: the tree finds candidate leaves, then
// rayShapeHit runs the exact test on them. prepare comes first, turning away unusable input and
// normalising the direction, so distances are lengths whatever direction the caller passed.
// refreshBroadPhase has to follow before the tree and rayShapes_ are read, and a leaf number is an
// index into rayShapes_. The nearest cast shortens the ray as it finds closer hits, while the
// collecting cast keeps the full length and sorts at the end.
struct PreparedRay {
    Vec3 origin;
    Vec3 direction;
    Vec3 inverse;
    float maxDistance;
};

bool prepare(const Vec3& origin, const Vec3& direction, float maxDistance, PreparedRay& ray) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN fails as well; a maxDistance of zero or infinity
    // passes.
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance >= 0.0f)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    ray.origin = origin;
    ray.direction = direction / len;
    // A tiny stand-in for zero components keeps the slab arithmetic free of NaN.
    auto inv = [](float v) { return 1.0f / (std::abs(v) < 1e-20f ? std::copysign(1e-20f, v) : v); };
    // A zero component gives 1e20 instead of infinity, which times a zero offset to a box plane
    // would be NaN.
    ray.inverse = Vec3(inv(ray.direction.x), inv(ray.direction.y), inv(ray.direction.z));
    ray.maxDistance = maxDistance;
    return true;
}

}  // namespace

bool PhysicsSpace::rayShapeHit(const RayShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& t,
                               Vec3& n) const {
    // What a slot of f means depends on s.type, so these reads must match how the RayShape was
    // filled: a sphere uses slots 0 to 3, a capsule 0 to 14.
    const float* f = s.f;
    switch (static_cast<ShapeType>(s.type)) {
        case ShapeType::sphere:
            return raySphere(o, d, maxDistance, Vec3(f[0], f[1], f[2]), f[3], t, n);
        case ShapeType::box:
            return rayBoxColumns(o, d, maxDistance, Vec3(f[0], f[1], f[2]), f + 6, f + 9, f + 12, Vec3(f[3], f[4], f[5]),
                                 t, n);
        case ShapeType::capsule: {
            CapsuleAxis axis;
            axis.ba = Vec3(f[7], f[8], f[9]);
            axis.len2 = f[10];
            axis.len = f[11];
            axis.u = Vec3(f[12], f[13], f[14]);
            return rayCapsule(o, d, maxDistance, Vec3(f[0], f[1], f[2]), Vec3(f[3], f[4], f[5]), f[6], axis, t, n);
        }
        case ShapeType::heightfield:
            // Only the origin is shifted, so the field is tested unrotated and t and n need no
            // conversion back. A null field counts as a miss.
            return s.field && s.field->rayCast(o - Vec3(f[0], f[1], f[2]), d, maxDistance, t, n);
    }
    return false;
}

std::optional<ShapeHit> PhysicsSpace::rayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              LayerMask mask, QueryTriggers triggers) const {
    PreparedRay ray;
    if (!prepare(origin, direction, maxDistance, ray)) return std::nullopt;
    refreshBroadPhase();
    const bool skipTriggers = triggers == QueryTriggers::ignore;
    // Both the limit handed to the tree and the result: the callback lowers it through tMax, and
    // it is read as the hit distance below.
    float best = ray.maxDistance;
    uint32_t bestSlot = kNone;
    Vec3 bestNormal(0.0f);
    tree_.castRay(ray.origin, ray.inverse, best, mask, [&](int leaf, float& tMax) {
        const RayShape& s = rayShapes_[static_cast<size_t>(leaf)];
        if (skipTriggers && s.trigger) return;
        float t;
        Vec3 n;
        if (!rayShapeHit(s, ray.origin, ray.direction, tMax, t, n)) return;
        // Equal distances go to the lower id, whatever order the tree visits them in.
        if (t < tMax || bestSlot == kNone || s.collider < bestSlot) {
            // With the best at 5 from slot 7, a hit at 5 in slot 3 takes over and one in slot 9
            // does not. A first hit at exactly maxDistance also gets here, through the kNone test.
            tMax = t;
            bestSlot = s.collider;
            bestNormal = n;
        }
    });
    if (bestSlot == kNone) return std::nullopt;
    ShapeHit hit;
    hit.collider = colliderIdOf(bestSlot);
    hit.distance = best;
    hit.point = ray.origin + ray.direction * best;
    hit.normal = bestNormal;
    return hit;
}

void PhysicsSpace::rayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                              QueryTriggers triggers, std::vector<ShapeHit>& out) const {
    // Cleared before the ray is checked, so an unusable ray leaves an empty list and not the
    // previous hits.
    out.clear();
    PreparedRay ray;
    if (!prepare(origin, direction, maxDistance, ray)) return;
    refreshBroadPhase();
    const bool skipTriggers = triggers == QueryTriggers::ignore;
    float limit = ray.maxDistance;
    tree_.castRay(ray.origin, ray.inverse, limit, mask, [&](int leaf, float&) {
        const RayShape& s = rayShapes_[static_cast<size_t>(leaf)];
        if (skipTriggers && s.trigger) return;
        ShapeHit hit;
        if (!rayShapeHit(s, ray.origin, ray.direction, ray.maxDistance, hit.distance, hit.normal)) return;
        hit.collider = colliderIdOf(s.collider);
        hit.point = ray.origin + ray.direction * hit.distance;
        out.push_back(hit);
    });
    // Ties go to the lower index, so the order does not depend on how the tree was traversed.
    std::sort(out.begin(), out.end(), [](const ShapeHit& a, const ShapeHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider.index < b.collider.index;
    });
}

std::vector<ShapeHit> PhysicsSpace::rayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                               LayerMask mask, QueryTriggers triggers) const {
    std::vector<ShapeHit> hits;
    rayCastAll(origin, direction, maxDistance, mask, triggers, hits);
    return hits;
}

}  // namespace tl

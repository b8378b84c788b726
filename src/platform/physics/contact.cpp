// Contact tests for every pair of shape kinds.
#include "platform/physics/contact.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/heightfield.hpp"

namespace tl {

// Finds a single contact between two world-space shapes. The entry point orders the pair by shape
// kind, then picks a test: round shapes are reduced to two spheres at their closest points, a
// round shape against a box is clamped into the box's frame, two boxes search for a separating
// axis, and terrain is probed at a few points. Each test writes a normal pointing from its second
// shape to its first, so a caller that swaps the arguments must negate it. No state is kept
// between calls, and the contact is meaningful only when the result is true.
Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= 1e-12f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Solves for the fractions s and t along the two segments that minimise their distance, both held
// in 0 to 1. Segments of almost no length are treated as points first, because a and e are
// divisors further down.
void closestBetweenSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom vanish, so s starts at 0 and t is derived from it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is pinned to an end of the second segment, the earlier s is no longer the
            // nearest, so it is solved again for that end point.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

namespace {

// Two spheres (also the core of every rounded pair).
bool spheres(const Vec3& ca, float ra, const Vec3& cb, float rb, ContactPoint& out) {
    const Vec3 delta = ca - cb;
    const float dist2 = glm::dot(delta, delta);
    const float sum = ra + rb;
    if (dist2 > sum * sum) return false;
    const float dist = std::sqrt(dist2);
    // Coincident centres give no direction, so up is used rather than dividing by zero.
    out.normal = dist > 1e-9f ? delta / dist : axis::up;
    out.depth = sum - dist;
    // Places the point midway through the overlap: with both radii 1 and centres 1.5 apart, depth
    // is 0.5 and the point lies 0.75 from cb, between the surfaces at 0.5 and 1.
    out.point = cb + out.normal * (rb - out.depth * 0.5f);
    return true;
}

// Dot products give the coordinates only while the box's axes are unit length and perpendicular;
// the half extents carry the size.
Vec3 boxLocal(const WorldShape& box, const Vec3& p) {
    const Vec3 m = p - box.center;
    return {glm::dot(m, box.axes[0]), glm::dot(m, box.axes[1]), glm::dot(m, box.axes[2])};
}

Vec3 boxWorld(const WorldShape& box, const Vec3& local) {
    return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

Vec3 closestOnBox(const WorldShape& box, const Vec3& p) {
    const Vec3 l = glm::clamp(boxLocal(box, p), -box.halfExtents, box.halfExtents);
    return boxWorld(box, l);
}

// Sphere (a) against box (b).
bool sphereBox(const Vec3& c, float r, const WorldShape& box, ContactPoint& out) {
    const Vec3 local = boxLocal(box, c);
    const Vec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    // Clamping leaves an inside point unchanged bit for bit, so any difference means the centre is
    // outside.
    if (clamped != local) {
        const Vec3 q = boxWorld(box, clamped);
        const Vec3 delta = c - q;
        const float dist2 = glm::dot(delta, delta);
        if (dist2 > r * r) return false;
        const float dist = std::sqrt(dist2);
        out.normal = dist > 1e-9f ? delta / dist : axis::up;
        out.depth = r - dist;
        out.point = q;
        return true;
    }
    // The centre is inside: leave through the nearest face.
    int best = 0;
    float bestGap = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // For half extents 1, 2, 3 and a centre at 0.5, 0, 0 the gaps are 0.5, 2 and 3, so the
        // sphere leaves along +x with depth 0.5 + r.
        const float gap = box.halfExtents[i] - std::abs(local[i]);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    const float sign = local[best] >= 0.0f ? 1.0f : -1.0f;
    out.normal = box.axes[best] * sign;
    out.depth = bestGap + r;
    Vec3 onFace = local;
    onFace[best] = box.halfExtents[best] * sign;
    out.point = boxWorld(box, onFace);
    return true;
}

// Capsule (a) against box (b): alternate closest points between the convex pair.
bool capsuleBox(const WorldShape& cap, const WorldShape& box, ContactPoint& out) {
    Vec3 p = (cap.segmentA + cap.segmentB) * 0.5f;
    Vec3 q = closestOnBox(box, p);
    // Each round projects onto the segment and back onto the box, stopping early once the box
    // point has all but settled. The capsule is then tested as a sphere at the segment point
    // found.
    for (int i = 0; i < 8; ++i) {
        p = closestOnSegment(q, cap.segmentA, cap.segmentB);
        const Vec3 nq = closestOnBox(box, p);
        if (glm::dot(nq - q, nq - q) < 1e-12f) break;
        q = nq;
    }
    return sphereBox(p, cap.radius, box, out);
}

// Half the length of the box's shadow on the axis, which must be a unit vector for the result to
// be a distance.
float projectedRadius(const WorldShape& box, const Vec3& axisDir) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axisDir)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axisDir)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axisDir));
}

Vec3 support(const WorldShape& box, const Vec3& dir) {
    Vec3 p = box.center;
    for (int i = 0; i < 3; ++i) p += box.axes[i] * (glm::dot(box.axes[i], dir) >= 0.0f ? box.halfExtents[i] : -box.halfExtents[i]);
    return p;
}

// Separating axes: the three faces of each box and the nine edge pairs.
bool boxBox(const WorldShape& a, const WorldShape& b, ContactPoint& out) {
    const Vec3 between = a.center - b.center;
    float bestDepth = 1e30f;
    Vec3 bestAxis = axis::up;
    // Returns false only when the axis separates the boxes, which ends the whole test.
    // Near-parallel edges give a cross product of almost no length; that axis is passed over,
    // since it cannot be normalised.
    auto tryAxis = [&](Vec3 l, float bias) {
        const float len = glm::length(l);
        if (len < 1e-6f) return true;
        l /= len;
        const float depth = projectedRadius(a, l) + projectedRadius(b, l) - std::abs(glm::dot(between, l));
        if (depth < 0.0f) return false;
        // Edge axes must win clearly: faces give steadier normals.
        if (depth * bias < bestDepth) {
            // With the 1.05 bias an edge depth of 0.100 counts as 0.105 and loses to a face depth
            // of 0.104.
            bestDepth = depth * bias;
            bestAxis = glm::dot(between, l) >= 0.0f ? l : -l;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!tryAxis(a.axes[i], 1.0f) || !tryAxis(b.axes[i], 1.0f)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!tryAxis(glm::cross(a.axes[i], b.axes[j]), 1.05f)) return false;
        }
    }
    out.normal = bestAxis;
    // Measured again because bestDepth may include the bias.
    out.depth = projectedRadius(a, bestAxis) + projectedRadius(b, bestAxis) - std::abs(glm::dot(between, bestAxis));
    // Averages the corner of a reaching furthest towards b and the corner of b reaching furthest
    // towards a.
    out.point = (support(a, -bestAxis) + support(b, bestAxis)) * 0.5f;
    return true;
}

// Shapes against the terrain: the surface under each probe point stands in for a
// plane through it with the surface normal there.
bool probeTerrain(const Vec3& p, float r, const WorldShape& terrain, ContactPoint& out) {
    const Heightfield& field = *terrain.heightfield;
    const Vec3 local = p - terrain.center;
    // The terrain's centre field is the minimum x and z corner of its footprint, and size().y is
    // the extent along z. Beyond the edges there is no contact.
    if (local.x < 0.0f || local.z < 0.0f || local.x > field.size().x || local.z > field.size().y) return false;
    const float h = field.sample(local.x, local.z);
    const Vec3 n = field.normal(local.x, local.z);
    const Vec3 surface = terrain.center + Vec3(local.x, h, local.z);
    // Signed distance to the tangent plane, negative below it: on flat ground a probe of radius
    // 0.5 sunk by 0.2 gets depth 0.7.
    const float distance = glm::dot(p - surface, n);
    if (distance > r) return false;
    out.normal = n;
    out.depth = r - distance;
    out.point = p - n * distance;
    return true;
}

bool deepestProbe(const Vec3* points, int count, float r, const WorldShape& terrain, ContactPoint& out) {
    bool any = false;
    ContactPoint c;
    for (int i = 0; i < count; ++i) {
        // The contact goes through a local first, so a shallower probe cannot overwrite the
        // deepest one; equal depths keep the earlier probe.
        if (probeTerrain(points[i], r, terrain, c) && (!any || c.depth > out.depth)) {
            out = c;
            any = true;
        }
    }
    return any;
}

bool againstTerrain(const WorldShape& a, const WorldShape& terrain, ContactPoint& out) {
    if (!terrain.heightfield) return false;
    switch (a.type) {
        case ShapeType::sphere:
            return probeTerrain(a.center, a.radius, terrain, out);
        case ShapeType::capsule: {
            const Vec3 probes[3] = {a.segmentA, (a.segmentA + a.segmentB) * 0.5f, a.segmentB};
            return deepestProbe(probes, 3, a.radius, terrain, out);
        }
        case ShapeType::box: {
            Vec3 corners[9];
            int k = 0;
            for (int i = 0; i < 8; ++i) {
                // The low three bits of i choose the signs: i = 5 is +x, -y, +z.
                const Vec3 l((i & 1) ? a.halfExtents.x : -a.halfExtents.x, (i & 2) ? a.halfExtents.y : -a.halfExtents.y,
                             (i & 4) ? a.halfExtents.z : -a.halfExtents.z);
                corners[k++] = boxWorld(a, l);
            }
            corners[k++] = a.center;
            // Zero radius means a corner counts only on or below its tangent plane.
            return deepestProbe(corners, k, 0.0f, terrain, out);
        }
        case ShapeType::heightfield:
            return false;
    }
    return false;
}

}  // namespace

bool collideShapes(const WorldShape& a, const WorldShape& b, ContactPoint& out) {
    // Handle each unordered pair once, with a of the lower kind.
    if (static_cast<int>(a.type) > static_cast<int>(b.type)) {
        // The swapped call is already in order, so this recurses just once.
        if (!collideShapes(b, a, out)) return false;
        out.normal = -out.normal;
        return true;
    }
    switch (a.type) {
        case ShapeType::sphere:
            switch (b.type) {
                case ShapeType::sphere: return spheres(a.center, a.radius, b.center, b.radius, out);
                case ShapeType::box: return sphereBox(a.center, a.radius, b, out);
                case ShapeType::capsule: {
                    const Vec3 q = closestOnSegment(a.center, b.segmentA, b.segmentB);
                    return spheres(a.center, a.radius, q, b.radius, out);
                }
                case ShapeType::heightfield: return againstTerrain(a, b, out);
            }
            break;
        case ShapeType::box:
            switch (b.type) {
                case ShapeType::box: return boxBox(a, b, out);
                case ShapeType::capsule:
                    // The helper wants the capsule first although the box is the lower kind, hence
                    // the swapped arguments and negated normal.
                    if (!capsuleBox(b, a, out)) return false;
                    out.normal = -out.normal;
                    return true;
                case ShapeType::heightfield: return againstTerrain(a, b, out);
                default: break;
            }
            break;
        case ShapeType::capsule:
            switch (b.type) {
                case ShapeType::capsule: {
                    Vec3 ca, cb;
                    closestBetweenSegments(a.segmentA, a.segmentB, b.segmentA, b.segmentB, ca, cb);
                    return spheres(ca, a.radius, cb, b.radius, out);
                }
                case ShapeType::heightfield: return againstTerrain(a, b, out);
                default: break;
            }
            break;
        case ShapeType::heightfield:
            break;
    }
    return false;
}

}  // namespace tl

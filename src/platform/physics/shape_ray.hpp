// Exact ray tests against single world-space shapes, inline because the ray cast's
// inner loop runs them. Every test takes a unit direction.
//
// Convention: shapes are closed. A ray that only touches a surface (a tangent, a
// ray along a face) hits it; a ray that starts strictly inside a sphere, box or
// capsule does not hit that shape at all; one that starts on its surface and
// points inwards hits it at distance 0.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/math.hpp"

namespace tl {

/// Sphere at `c` with radius `r`.
inline bool raySphere(const Vec3& o, const Vec3& d, float maxDistance, const Vec3& c, float r, float& t, Vec3& n) {
    const Vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float mm = glm::dot(m, m);
    const float r2 = r * r;
    if (mm < r2) return false;        // starts inside
    if (b > 0.0f) return false;       // outside (or on it) and moving away
    // Distance from the centre to the line, not b² − c, which cancels badly far away.
    const Vec3 perp = m - b * d;
    const float disc = r2 - glm::dot(perp, perp);
    if (disc < 0.0f) return false;
    const float hit = std::max(-b - std::sqrt(disc), 0.0f);
    if (hit > maxDistance) return false;
    t = hit;
    n = glm::normalize(o + d * hit - c);
    return true;
}

/// Box with centre `c`, unit axes `u0 u1 u2` and half extents `h`.
inline bool rayBox(const Vec3& o, const Vec3& d, float maxDistance, const Vec3& c, const Vec3& u0, const Vec3& u1,
                   const Vec3& u2, const Vec3& h, float& t, Vec3& n) {
    const Vec3 m = o - c;
    const float lo[3] = {glm::dot(m, u0), glm::dot(m, u1), glm::dot(m, u2)};
    const float ld[3] = {glm::dot(d, u0), glm::dot(d, u1), glm::dot(d, u2)};
    const float he[3] = {h.x, h.y, h.z};
    if (std::abs(lo[0]) < he[0] && std::abs(lo[1]) < he[1] && std::abs(lo[2]) < he[2]) return false;
    float tNear = -1e30f, tFar = maxDistance;
    int entryAxis = 0;
    float entrySign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < 1e-12f) {
            if (lo[i] < -he[i] || lo[i] > he[i]) return false;
            continue;
        }
        const float inv = 1.0f / ld[i];
        float t1 = (-he[i] - lo[i]) * inv;
        float t2 = (he[i] - lo[i]) * inv;
        float sign = -1.0f;  // entering through the face on the negative side
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            entryAxis = i;
            entrySign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (tFar < 0.0f) return false;
    t = std::max(tNear, 0.0f);
    const Vec3& u = entryAxis == 0 ? u0 : (entryAxis == 1 ? u1 : u2);
    n = u * entrySign;
    return true;
}

/// Capsule: the points within `r` of the segment a–b.
inline bool rayCapsule(const Vec3& o, const Vec3& d, float maxDistance, const Vec3& a, const Vec3& b, float r, float& t,
                       Vec3& n) {
    const Vec3 ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const Vec3 m = o - a;
    {
        const float s = len2 > 0.0f ? std::clamp(glm::dot(m, ba) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec3 off = m - ba * s;
        if (glm::dot(off, off) < r * r) return false;  // starts inside
    }
    float best = 1e30f;
    Vec3 bestNormal(0.0f, 1.0f, 0.0f);
    if (len2 > 1e-12f) {
        const float len = std::sqrt(len2);
        const Vec3 u = ba / len;
        const float md = glm::dot(m, u), dd = glm::dot(d, u);
        const Vec3 mp = m - u * md, dp = d - u * dd;
        const float A = glm::dot(dp, dp);
        if (A > 1e-12f) {
            const float tc = -glm::dot(mp, dp) / A;
            const Vec3 closest = mp + dp * tc;
            const float disc = r * r - glm::dot(closest, closest);
            if (disc >= 0.0f) {
                const float hit = std::max(tc - std::sqrt(disc / A), 0.0f);
                const float s = md + hit * dd;
                if (s >= 0.0f && s <= len && hit <= maxDistance) {
                    best = hit;
                    bestNormal = glm::normalize(mp + dp * hit);
                }
            }
        }
    }
    // The end spheres; the earliest entry of the three pieces is the capsule's.
    float ts;
    Vec3 ns;
    if (raySphere(o, d, std::min(maxDistance, best), a, r, ts, ns) && ts < best) {
        best = ts;
        bestNormal = ns;
    }
    if (len2 > 0.0f && raySphere(o, d, std::min(maxDistance, best), b, r, ts, ns) && ts < best) {
        best = ts;
        bestNormal = ns;
    }
    if (best > maxDistance) return false;
    t = best;
    n = bestNormal;
    return true;
}

}  // namespace tl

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
#include <cstdint>

#include "platform/math/math.hpp"
#include "platform/physics/simd.hpp"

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

/// Box with centre `c`, half extents `h` and unit axes given as columns: `ux` holds
/// the x components of the three axes, `uy` and `uz` the others (four floats readable
/// from each; the fourth is ignored).
inline bool rayBoxColumns(const Vec3& o, const Vec3& d, float maxDistance, const Vec3& c, const float* ux,
                          const float* uy, const float* uz, const Vec3& h, float& t, Vec3& n) {
    const Vec3 m = o - c;
#if TL_PHYSICS_SSE2
    // The three slabs side by side; the same arithmetic, in the same order, as one
    // slab at a time, and no branch on which face the ray enters by.
    const __m128 cx = _mm_loadu_ps(ux), cy = _mm_loadu_ps(uy), cz = _mm_loadu_ps(uz);
    const __m128 lo = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(m.x), cx), _mm_mul_ps(_mm_set1_ps(m.y), cy)),
                                 _mm_mul_ps(_mm_set1_ps(m.z), cz));
    const __m128 ld = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(d.x), cx), _mm_mul_ps(_mm_set1_ps(d.y), cy)),
                                 _mm_mul_ps(_mm_set1_ps(d.z), cz));
    const __m128 he = _mm_set_ps(0.0f, h.z, h.y, h.x);
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    if ((_mm_movemask_ps(_mm_cmplt_ps(_mm_and_ps(lo, absMask), he)) & 7) == 7) return false;  // starts inside
    const __m128 parallel = _mm_cmplt_ps(_mm_and_ps(ld, absMask), _mm_set1_ps(1e-12f));
    const __m128 negHe = _mm_xor_ps(he, _mm_castsi128_ps(_mm_set1_epi32(INT32_MIN)));
    const __m128 outside = _mm_or_ps(_mm_cmplt_ps(lo, negHe), _mm_cmpgt_ps(lo, he));
    if (_mm_movemask_ps(_mm_and_ps(parallel, outside)) & 7) return false;
    const __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), ld);
    const __m128 t1 = _mm_mul_ps(_mm_sub_ps(negHe, lo), inv);
    const __m128 t2 = _mm_mul_ps(_mm_sub_ps(he, lo), inv);
    const __m128 swapped = _mm_cmpgt_ps(t1, t2);  // entering through the face on the positive side
    // Parallel slabs, and the unused fourth lane, take no part.
    const __m128 skip = _mm_or_ps(parallel, _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0)));
    const __m128 entries = _mm_or_ps(_mm_and_ps(swapped, t2), _mm_andnot_ps(swapped, t1));
    const __m128 exits = _mm_or_ps(_mm_and_ps(swapped, t1), _mm_andnot_ps(swapped, t2));
    const __m128 nearLane = _mm_or_ps(_mm_and_ps(skip, _mm_set1_ps(-1e30f)), _mm_andnot_ps(skip, entries));
    const __m128 farLane = _mm_or_ps(_mm_and_ps(skip, _mm_set1_ps(3.0e38f)), _mm_andnot_ps(skip, exits));
    __m128 nearMax = _mm_max_ps(nearLane, _mm_shuffle_ps(nearLane, nearLane, _MM_SHUFFLE(1, 0, 3, 2)));
    nearMax = _mm_max_ps(nearMax, _mm_shuffle_ps(nearMax, nearMax, _MM_SHUFFLE(2, 3, 0, 1)));
    __m128 farMin = _mm_min_ps(farLane, _mm_shuffle_ps(farLane, farLane, _MM_SHUFFLE(1, 0, 3, 2)));
    farMin = _mm_min_ps(farMin, _mm_shuffle_ps(farMin, farMin, _MM_SHUFFLE(2, 3, 0, 1)));
    // The first slab whose entry is the latest is the face the ray comes in through,
    // and its entry, signed zero and all, is the box's.
    const int latest =
        _mm_movemask_ps(_mm_and_ps(_mm_cmpeq_ps(nearLane, nearMax), _mm_cmpgt_ps(nearLane, _mm_set1_ps(-1e30f))));
    const int entryAxis = latest & 1 ? 0 : (latest & 2 ? 1 : (latest & 4 ? 2 : 0));
    alignas(16) float nearOf[4];
    _mm_store_ps(nearOf, nearLane);
    const float tNear = latest == 0 ? -1e30f : nearOf[entryAxis];
    const float tFar = std::min(maxDistance, _mm_cvtss_f32(farMin));
    if (tNear > tFar || tFar < 0.0f) return false;
    const float entrySign = latest == 0 ? 1.0f : ((_mm_movemask_ps(swapped) >> entryAxis) & 1 ? 1.0f : -1.0f);
#else
    const float lo[3] = {m.x * ux[0] + m.y * uy[0] + m.z * uz[0], m.x * ux[1] + m.y * uy[1] + m.z * uz[1],
                         m.x * ux[2] + m.y * uy[2] + m.z * uz[2]};
    const float ld[3] = {d.x * ux[0] + d.y * uy[0] + d.z * uz[0], d.x * ux[1] + d.y * uy[1] + d.z * uz[1],
                         d.x * ux[2] + d.y * uy[2] + d.z * uz[2]};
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
#endif
    t = std::max(tNear, 0.0f);
    n = Vec3(ux[entryAxis], uy[entryAxis], uz[entryAxis]) * entrySign;
    return true;
}

/// Box with centre `c`, unit axes `u0 u1 u2` and half extents `h`.
inline bool rayBox(const Vec3& o, const Vec3& d, float maxDistance, const Vec3& c, const Vec3& u0, const Vec3& u1,
                   const Vec3& u2, const Vec3& h, float& t, Vec3& n) {
    const float columns[3][4] = {{u0.x, u1.x, u2.x, 0.0f}, {u0.y, u1.y, u2.y, 0.0f}, {u0.z, u1.z, u2.z, 0.0f}};
    return rayBoxColumns(o, d, maxDistance, c, columns[0], columns[1], columns[2], h, t, n);
}

/// What every ray test of a capsule's segment a–b needs, worked out once per placement.
struct CapsuleAxis {
    Vec3 ba{0.0f};    ///< b − a
    float len2 = 0.0f;  ///< |b − a|²
    float len = 0.0f;   ///< |b − a|, kept only when len2 > 1e-12
    Vec3 u{0.0f};       ///< (b − a) / len, likewise
};

inline CapsuleAxis capsuleAxis(const Vec3& a, const Vec3& b) {
    CapsuleAxis axis;
    axis.ba = b - a;
    axis.len2 = glm::dot(axis.ba, axis.ba);
    if (axis.len2 > 1e-12f) {
        axis.len = std::sqrt(axis.len2);
        axis.u = axis.ba / axis.len;
    }
    return axis;
}

/// Capsule: the points within `r` of the segment a–b, with the segment's `axis` from capsuleAxis(a, b).
inline bool rayCapsule(const Vec3& o, const Vec3& d, float maxDistance, const Vec3& a, const Vec3& b, float r,
                       const CapsuleAxis& axis, float& t, Vec3& n) {
    const Vec3& ba = axis.ba;
    const float len2 = axis.len2;
    const Vec3 m = o - a;
    {
        const float s = len2 > 0.0f ? std::clamp(glm::dot(m, ba) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec3 off = m - ba * s;
        if (glm::dot(off, off) < r * r) return false;  // starts inside
    }
    float best = 1e30f;
    Vec3 bestNormal(0.0f, 1.0f, 0.0f);
    if (len2 > 1e-12f) {
        const float len = axis.len;
        const Vec3& u = axis.u;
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

/// Capsule: the points within `r` of the segment a–b.
inline bool rayCapsule(const Vec3& o, const Vec3& d, float maxDistance, const Vec3& a, const Vec3& b, float r, float& t,
                       Vec3& n) {
    return rayCapsule(o, d, maxDistance, a, b, r, capsuleAxis(a, b), t, n);
}

}  // namespace tl

// Heightfield sampling and ray casts over bilinear patches.
#include "platform/physics/heightfield.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/physics/simd.hpp"

namespace tl {

Heightfield::Heightfield(int resolution, Vec2 size, std::vector<float> heights)
    : resolution_(std::max(2, resolution)),
      size_(std::max(size.x, 1e-6f), std::max(size.y, 1e-6f)),
      heights_(std::move(heights)) {
    heights_.resize(static_cast<size_t>(resolution_) * resolution_, 0.0f);
    cell_ = size_ / static_cast<float>(resolution_ - 1);
    minHeight_ = *std::min_element(heights_.begin(), heights_.end());
    maxHeight_ = *std::max_element(heights_.begin(), heights_.end());

    const int cells = resolution_ - 1;
    Level base;
    base.cellsX = base.cellsZ = cells;
    base.minMax.resize(static_cast<size_t>(cells) * cells * 2);
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const float a = heightAt(x, z), b = heightAt(x + 1, z), c = heightAt(x, z + 1), d = heightAt(x + 1, z + 1);
            const size_t i = (static_cast<size_t>(z) * cells + x) * 2;
            base.minMax[i] = std::min({a, b, c, d});
            base.minMax[i + 1] = std::max({a, b, c, d});
        }
    }
    levels_.push_back(std::move(base));
    while (levels_.back().cellsX > 1 || levels_.back().cellsZ > 1) {
        const Level& below = levels_.back();
        Level up;
        up.cellsX = (below.cellsX + 1) / 2;
        up.cellsZ = (below.cellsZ + 1) / 2;
        up.minMax.assign(static_cast<size_t>(up.cellsX) * up.cellsZ * 2, 0.0f);
        for (int z = 0; z < up.cellsZ; ++z) {
            for (int x = 0; x < up.cellsX; ++x) {
                float lo = 1e30f, hi = -1e30f;
                for (int dz = 0; dz < 2; ++dz) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const int bx = 2 * x + dx, bz = 2 * z + dz;
                        if (bx >= below.cellsX || bz >= below.cellsZ) continue;
                        const size_t i = (static_cast<size_t>(bz) * below.cellsX + bx) * 2;
                        lo = std::min(lo, below.minMax[i]);
                        hi = std::max(hi, below.minMax[i + 1]);
                    }
                }
                const size_t i = (static_cast<size_t>(z) * up.cellsX + x) * 2;
                up.minMax[i] = lo;
                up.minMax[i + 1] = hi;
            }
        }
        levels_.push_back(std::move(up));
    }
}

Heightfield::CellSample Heightfield::cellUnder(float x, float z) const {
    const int cells = resolution_ - 1;
    const float fx = std::clamp(x / cell_.x, 0.0f, static_cast<float>(cells));
    const float fz = std::clamp(z / cell_.y, 0.0f, static_cast<float>(cells));
    const int ix = std::min(static_cast<int>(fx), cells - 1);
    const int iz = std::min(static_cast<int>(fz), cells - 1);
    const float u = fx - static_cast<float>(ix), v = fz - static_cast<float>(iz);
    const float h00 = heightAt(ix, iz), h10 = heightAt(ix + 1, iz), h01 = heightAt(ix, iz + 1),
                h11 = heightAt(ix + 1, iz + 1);
    return {u, v, h00, h10, h01, h11};
}

float Heightfield::sample(float x, float z) const {
    const auto [u, v, h00, h10, h01, h11] = cellUnder(x, z);
    return (h00 * (1.0f - u) + h10 * u) * (1.0f - v) + (h01 * (1.0f - u) + h11 * u) * v;
}

Vec3 Heightfield::normal(float x, float z) const {
    const auto [u, v, h00, h10, h01, h11] = cellUnder(x, z);
    const float dhdx = ((h10 - h00) * (1.0f - v) + (h11 - h01) * v) / cell_.x;
    const float dhdz = ((h01 - h00) * (1.0f - u) + (h11 - h10) * u) / cell_.y;
    return glm::normalize(Vec3(-dhdx, 1.0f, -dhdz));
}

// Within one cell the height along the ray is quadratic in t (the bilinear cross
// term), so the crossing is a root of a quadratic rather than a triangle test.
bool Heightfield::patchHit(int cx, int cz, const Vec3& o, const Vec3& d, float t0, float t1, float& t,
                           Vec3& n) const {
    const float h00 = heightAt(cx, cz), h10 = heightAt(cx + 1, cz), h01 = heightAt(cx, cz + 1),
                h11 = heightAt(cx + 1, cz + 1);
    const float h1 = h10 - h00, h2 = h01 - h00, h3 = h00 - h10 - h01 + h11;
    // Work from the cell entry so the numbers stay small.
    const Vec3 p0 = o + d * t0;
    const float a = (p0.x - static_cast<float>(cx) * cell_.x) / cell_.x;
    const float b = d.x / cell_.x;
    const float c = (p0.z - static_cast<float>(cz) * cell_.y) / cell_.y;
    const float e = d.z / cell_.y;
    const float qc = p0.y - (h00 + h1 * a + h2 * c + h3 * a * c);
    const float qb = d.y - (h1 * b + h2 * e + h3 * (a * e + b * c));
    const float qa = -h3 * b * e;
    const float span = t1 - t0;

    float roots[2];
    int count = 0;
    if (std::abs(qa) * span * span <= 1e-6f * (1.0f + std::abs(qc))) {
        if (qb != 0.0f) roots[count++] = -qc / qb;
    } else {
        const float disc = qb * qb - 4.0f * qa * qc;
        if (disc < 0.0f) return false;
        const float q = -0.5f * (qb + std::copysign(std::sqrt(disc), qb));
        float r1 = q / qa;
        float r2 = (q != 0.0f) ? qc / q : r1;
        if (r1 > r2) std::swap(r1, r2);
        roots[count++] = r1;
        roots[count++] = r2;
    }
    const float slack = 1e-5f * (1.0f + span);
    for (int i = 0; i < count; ++i) {
        const float r = roots[i];
        if (r < -slack || r > span + slack) continue;
        // Only a downward crossing counts: the surface is seen from above.
        if (2.0f * qa * r + qb >= 0.0f) continue;
        const float tau = std::clamp(r, 0.0f, span);
        t = t0 + tau;
        const float u = std::clamp(a + b * tau, 0.0f, 1.0f), v = std::clamp(c + e * tau, 0.0f, 1.0f);
        const float dhdx = (h1 + h3 * v) / cell_.x;
        const float dhdz = (h2 + h3 * u) / cell_.y;
        n = glm::normalize(Vec3(-dhdx, 1.0f, -dhdz));
        return true;
    }
    return false;
}

bool Heightfield::rayCast(const Vec3& o, const Vec3& d, float maxDistance, float& distance, Vec3& normal) const {
    // A tiny stand-in for zero components keeps the slab arithmetic free of NaN.
    auto safeInverse = [](float v) { return 1.0f / (std::abs(v) < 1e-20f ? std::copysign(1e-20f, v) : v); };
    const Vec3 inv(safeInverse(d.x), safeInverse(d.y), safeInverse(d.z));
    const bool parallelX = std::abs(d.x) < 1e-20f, parallelZ = std::abs(d.z) < 1e-20f;
    const int topLevel = static_cast<int>(levels_.size()) - 1;
    const int cells = resolution_ - 1;
    const float eps = 1e-4f * (1.0f + std::max(std::abs(minHeight_), std::abs(maxHeight_)));

    // Where the ray is within a node's box: over [xzMin, xzMax] inside its footprint,
    // and over [yMin, yMax] between its lowest and highest sample.
    struct Span {
        float xzMin, xzMax;
        bool crossed;
    };
    auto footprint = [&](int level, int x, int z, float x0, float x1, float z0, float z1) {
        Span s{-1e30f, 1e30f, false};
        float ta, tb;
        // A ray parallel to a side keeps the whole slab when it lies within it, edges
        // included, whatever the sign of its zero component.
        if (parallelX) {
            if (o.x < x0 || o.x > x1) return s;
        } else {
            ta = (x0 - o.x) * inv.x;
            tb = (x1 - o.x) * inv.x;
            s.xzMin = std::min(ta, tb);
            s.xzMax = std::max(ta, tb);
        }
        if (parallelZ) {
            if (o.z < z0 || o.z > z1) return s;
        } else {
            ta = (z0 - o.z) * inv.z;
            tb = (z1 - o.z) * inv.z;
            s.xzMin = std::max(s.xzMin, std::min(ta, tb));
            s.xzMax = std::min(s.xzMax, std::max(ta, tb));
        }
        const Level& at = levels_[static_cast<size_t>(level)];
        const size_t mi = (static_cast<size_t>(z) * at.cellsX + x) * 2;
        const float y0 = at.minMax[mi] - eps, y1 = at.minMax[mi + 1] + eps;
        ta = (y0 - o.y) * inv.y;
        tb = (y1 - o.y) * inv.y;
        const float tMin = std::max({s.xzMin, std::min(ta, tb), 0.0f});
        const float tMax = std::min({s.xzMax, std::max(ta, tb), maxDistance});
        s.crossed = tMin <= tMax;
        return s;
    };
    auto edge = [&](int cell, float size) { return static_cast<float>(std::min(cell, cells)) * size; };

    // Nodes are tested as their parent is opened and only crossed ones kept: a ray over
    // a grid crosses few of the four below each node it is in. An entry is two words,
    // written and read back whole: the level and cell, and the span over the footprint.
    struct Entry {
        uint64_t cell;
        uint64_t span;
    };
    auto entry = [](int level, int x, int z, float xzMin, float xzMax) {
        uint32_t lo, hi;
        std::memcpy(&lo, &xzMin, sizeof lo);
        std::memcpy(&hi, &xzMax, sizeof hi);
        return Entry{(static_cast<uint64_t>(level) << 48) | (static_cast<uint64_t>(x) << 24) | static_cast<uint64_t>(z),
                     (static_cast<uint64_t>(hi) << 32) | lo};
    };
    Entry stack[4 * 32];
    int sp = 0;
    {
        const int span = 1 << topLevel;
        const Span root = footprint(topLevel, 0, 0, 0.0f, edge(span, cell_.x), 0.0f, edge(span, cell_.y));
        if (!root.crossed) return false;
        stack[sp++] = entry(topLevel, 0, 0, root.xzMin, root.xzMax);
    }
    // Children are visited nearest first, which for a ray over a grid is fixed by
    // the signs of its direction, so the first patch hit is the nearest one.
    const int firstX = d.x >= 0.0f ? 0 : 1;
    const int firstZ = d.z >= 0.0f ? 0 : 1;

    while (sp > 0) {
        const Entry top = stack[--sp];
        const int eLevel = static_cast<int>(top.cell >> 48);
        const int ex = static_cast<int>((top.cell >> 24) & 0xFFFFFFu), ez = static_cast<int>(top.cell & 0xFFFFFFu);
        if (eLevel == 0) {
            float xzMin, xzMax;
            const uint32_t lo = static_cast<uint32_t>(top.span), hi = static_cast<uint32_t>(top.span >> 32);
            std::memcpy(&xzMin, &lo, sizeof xzMin);
            std::memcpy(&xzMax, &hi, sizeof xzMax);
            float t;
            Vec3 n;
            if (patchHit(ex, ez, o, d, std::max(xzMin, 0.0f), std::min(xzMax, maxDistance), t, n)) {
                distance = t;
                normal = n;
                return true;
            }
            continue;
        }
        const int level = eLevel - 1;
        const Level& below = levels_[static_cast<size_t>(level)];
        const int span = 1 << level;
        const int x0 = 2 * ex, z0 = 2 * ez;
#if TL_PHYSICS_SSE2
        // The four children side by side, nearest first: lane k lies on the far side
        // in x when bit 0 of k is set, in z when bit 1 is. They share the planes of
        // their edges, each crossed once; min and max keep std::min/std::max's choice
        // between equal values, so every child's span is what it would be alone.
        const float xs[3] = {edge(x0 * span, cell_.x), edge((x0 + 1) * span, cell_.x), edge((x0 + 2) * span, cell_.x)};
        const float zs[3] = {edge(z0 * span, cell_.y), edge((z0 + 1) * span, cell_.y), edge((z0 + 2) * span, cell_.y)};
        const int nx = 1 - firstX, nz = 1 - firstZ;  // the far side in x and z
        auto lanes = [](float a, float b, float c, float d) { return _mm_set_ps(d, c, b, a); };
        auto stdMin = [](__m128 a, __m128 b) { return _mm_min_ps(b, a); };
        auto stdMax = [](__m128 a, __m128 b) { return _mm_max_ps(b, a); };
        __m128 xzMin = _mm_set1_ps(-1e30f), xzMax = _mm_set1_ps(1e30f);
        __m128 inside = _mm_castsi128_ps(_mm_set1_epi32(-1));
        {
            const __m128 lo = lanes(xs[firstX], xs[nx], xs[firstX], xs[nx]);
            const __m128 hi = lanes(xs[firstX + 1], xs[nx + 1], xs[firstX + 1], xs[nx + 1]);
            const __m128 ov = _mm_set1_ps(o.x);
            if (parallelX) {
                inside = _mm_andnot_ps(_mm_or_ps(_mm_cmplt_ps(ov, lo), _mm_cmpgt_ps(ov, hi)), inside);
            } else {
                const __m128 iv = _mm_set1_ps(inv.x);
                const __m128 ta = _mm_mul_ps(_mm_sub_ps(lo, ov), iv), tb = _mm_mul_ps(_mm_sub_ps(hi, ov), iv);
                xzMin = stdMin(ta, tb);
                xzMax = stdMax(ta, tb);
            }
        }
        {
            const __m128 lo = lanes(zs[firstZ], zs[firstZ], zs[nz], zs[nz]);
            const __m128 hi = lanes(zs[firstZ + 1], zs[firstZ + 1], zs[nz + 1], zs[nz + 1]);
            const __m128 ov = _mm_set1_ps(o.z);
            if (parallelZ) {
                inside = _mm_andnot_ps(_mm_or_ps(_mm_cmplt_ps(ov, lo), _mm_cmpgt_ps(ov, hi)), inside);
            } else {
                const __m128 iv = _mm_set1_ps(inv.z);
                const __m128 ta = _mm_mul_ps(_mm_sub_ps(lo, ov), iv), tb = _mm_mul_ps(_mm_sub_ps(hi, ov), iv);
                xzMin = stdMax(xzMin, stdMin(ta, tb));
                xzMax = stdMin(xzMax, stdMax(ta, tb));
            }
        }
        // Lowest and highest sample of each child; children past the grid's edge are absent.
        float yLo[4], yHi[4];
        unsigned present = 0;
        for (int k = 0; k < 4; ++k) {
            const int cx = x0 + ((k & 1) ? nx : firstX), cz = z0 + ((k & 2) ? nz : firstZ);
            const bool there = cx < below.cellsX && cz < below.cellsZ;
            const size_t mi = there ? (static_cast<size_t>(cz) * below.cellsX + cx) * 2 : 0;
            present |= there ? 1u << k : 0u;
            yLo[k] = below.minMax[mi];
            yHi[k] = below.minMax[mi + 1];
        }
        const __m128 oy = _mm_set1_ps(o.y), iy = _mm_set1_ps(inv.y), epsv = _mm_set1_ps(eps);
        const __m128 ta = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(lanes(yLo[0], yLo[1], yLo[2], yLo[3]), epsv), oy), iy);
        const __m128 tb = _mm_mul_ps(_mm_sub_ps(_mm_add_ps(lanes(yHi[0], yHi[1], yHi[2], yHi[3]), epsv), oy), iy);
        const __m128 tMin = stdMax(stdMax(xzMin, stdMin(ta, tb)), _mm_setzero_ps());
        const __m128 tMax = stdMin(stdMin(xzMax, stdMax(ta, tb)), _mm_set1_ps(maxDistance));
        const unsigned crossed =
            present & static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(inside, _mm_cmple_ps(tMin, tMax))));
        if (crossed == 0) continue;
        alignas(16) float spanMin[4], spanMax[4];
        _mm_store_ps(spanMin, xzMin);
        _mm_store_ps(spanMax, xzMax);
        // Pushed farthest first so the nearest child comes off the stack next.
        for (int k = 3; k >= 0; --k) {
            if (!((crossed >> k) & 1u)) continue;
            const int cx = x0 + ((k & 1) ? nx : firstX), cz = z0 + ((k & 2) ? nz : firstZ);
            stack[sp++] = entry(level, cx, cz, spanMin[k], spanMax[k]);
        }
#else
        // Pushed farthest first so the nearest child comes off the stack next.
        for (int k = 3; k >= 0; --k) {
            const int cx = x0 + ((k & 1) ? 1 - firstX : firstX);
            const int cz = z0 + ((k & 2) ? 1 - firstZ : firstZ);
            if (cx >= below.cellsX || cz >= below.cellsZ) continue;
            const Span child = footprint(level, cx, cz, edge(cx * span, cell_.x), edge((cx + 1) * span, cell_.x),
                                         edge(cz * span, cell_.y), edge((cz + 1) * span, cell_.y));
            if (child.crossed) stack[sp++] = entry(level, cx, cz, child.xzMin, child.xzMax);
        }
#endif
    }
    return false;
}

}  // namespace tl

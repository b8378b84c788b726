// Heightfield sampling and ray casts over bilinear patches.
#include "platform/physics/heightfield.hpp"

#include <algorithm>
#include <cmath>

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

float Heightfield::sample(float x, float z) const {
    const int cells = resolution_ - 1;
    const float fx = std::clamp(x / cell_.x, 0.0f, static_cast<float>(cells));
    const float fz = std::clamp(z / cell_.y, 0.0f, static_cast<float>(cells));
    const int ix = std::min(static_cast<int>(fx), cells - 1);
    const int iz = std::min(static_cast<int>(fz), cells - 1);
    const float u = fx - static_cast<float>(ix), v = fz - static_cast<float>(iz);
    const float h00 = heightAt(ix, iz), h10 = heightAt(ix + 1, iz), h01 = heightAt(ix, iz + 1),
                h11 = heightAt(ix + 1, iz + 1);
    return (h00 * (1.0f - u) + h10 * u) * (1.0f - v) + (h01 * (1.0f - u) + h11 * u) * v;
}

Vec3 Heightfield::normal(float x, float z) const {
    const int cells = resolution_ - 1;
    const float fx = std::clamp(x / cell_.x, 0.0f, static_cast<float>(cells));
    const float fz = std::clamp(z / cell_.y, 0.0f, static_cast<float>(cells));
    const int ix = std::min(static_cast<int>(fx), cells - 1);
    const int iz = std::min(static_cast<int>(fz), cells - 1);
    const float u = fx - static_cast<float>(ix), v = fz - static_cast<float>(iz);
    const float h00 = heightAt(ix, iz), h10 = heightAt(ix + 1, iz), h01 = heightAt(ix, iz + 1),
                h11 = heightAt(ix + 1, iz + 1);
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

    struct Entry {
        int level, x, z;
    };
    Entry stack[4 * 32];
    int sp = 0;
    stack[sp++] = {topLevel, 0, 0};
    // Children are visited nearest first, which for a ray over a grid is fixed by
    // the signs of its direction, so the first patch hit is the nearest one.
    const int firstX = d.x >= 0.0f ? 0 : 1;
    const int firstZ = d.z >= 0.0f ? 0 : 1;
    const float eps = 1e-4f * (1.0f + std::max(std::abs(minHeight_), std::abs(maxHeight_)));

    while (sp > 0) {
        const Entry e = stack[--sp];
        const Level& level = levels_[static_cast<size_t>(e.level)];
        const int span = 1 << e.level;
        const int cells = resolution_ - 1;
        const float x0 = static_cast<float>(e.x * span) * cell_.x;
        const float x1 = static_cast<float>(std::min((e.x + 1) * span, cells)) * cell_.x;
        const float z0 = static_cast<float>(e.z * span) * cell_.y;
        const float z1 = static_cast<float>(std::min((e.z + 1) * span, cells)) * cell_.y;
        const size_t mi = (static_cast<size_t>(e.z) * level.cellsX + e.x) * 2;
        const float y0 = level.minMax[mi] - eps, y1 = level.minMax[mi + 1] + eps;

        // A ray parallel to a side keeps the whole slab when it lies within it, edges
        // included, whatever the sign of its zero component.
        float txzMin = -1e30f, txzMax = 1e30f;
        float ta, tb;
        if (parallelX) {
            if (o.x < x0 || o.x > x1) continue;
        } else {
            ta = (x0 - o.x) * inv.x;
            tb = (x1 - o.x) * inv.x;
            txzMin = std::min(ta, tb);
            txzMax = std::max(ta, tb);
        }
        if (parallelZ) {
            if (o.z < z0 || o.z > z1) continue;
        } else {
            ta = (z0 - o.z) * inv.z;
            tb = (z1 - o.z) * inv.z;
            txzMin = std::max(txzMin, std::min(ta, tb));
            txzMax = std::min(txzMax, std::max(ta, tb));
        }
        ta = (y0 - o.y) * inv.y;
        tb = (y1 - o.y) * inv.y;
        const float tMin = std::max({txzMin, std::min(ta, tb), 0.0f});
        const float tMax = std::min({txzMax, std::max(ta, tb), maxDistance});
        if (tMin > tMax) continue;

        if (e.level == 0) {
            float t;
            Vec3 n;
            if (patchHit(e.x, e.z, o, d, std::max(txzMin, 0.0f), std::min(txzMax, maxDistance), t, n)) {
                distance = t;
                normal = n;
                return true;
            }
            continue;
        }
        const Level& below = levels_[static_cast<size_t>(e.level - 1)];
        // Pushed farthest first so the nearest child comes off the stack next.
        for (int k = 3; k >= 0; --k) {
            const int cx = 2 * e.x + ((k & 1) ? 1 - firstX : firstX);
            const int cz = 2 * e.z + ((k & 2) ? 1 - firstZ : firstZ);
            if (cx >= below.cellsX || cz >= below.cellsZ) continue;
            stack[sp++] = {e.level - 1, cx, cz};
        }
    }
    return false;
}

}  // namespace tl

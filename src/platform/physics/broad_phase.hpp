// Bounding volume hierarchy over collider bounds: ray traversal nearest first and box
// overlap queries, so neither a ray cast nor a step tests every collider.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/math/math.hpp"
#include "platform/physics/shapes.hpp"

namespace tl {

class BroadPhase {
public:
    /// Builds over `boxes[i]` with layer bits `layers[i]`. Afterwards leaves are
    /// numbered in depth-first order: `itemOfLeaf(k)` is the input index of leaf k,
    /// and every other call speaks of leaves.
    void build(const std::vector<Aabb>& boxes, const std::vector<uint32_t>& layers);
    /// New bounds and layers for the same leaves, indexed by leaf.
    void refit(const std::vector<Aabb>& leafBoxes, const std::vector<uint32_t>& leafLayers);

    int leafCount() const { return static_cast<int>(leafItems_.size()); }
    uint32_t itemOfLeaf(int leaf) const { return leafItems_[static_cast<size_t>(leaf)]; }
    /// Summed surface area of the node bounds at the last build and now: a refitted
    /// tree whose area has grown a lot answers slowly and is worth rebuilding.
    float builtArea() const { return builtArea_; }
    float currentArea() const { return currentArea_; }

    /// Visits leaves whose bounds the ray (origin `o`, reciprocal direction `inv`)
    /// crosses within [0, tMax] and whose layers meet `mask`, nearer bounds first.
    /// `leaf(index, tMax)` may lower tMax to prune what lies beyond a hit.
    template <class Leaf>
    void castRay(const Vec3& o, const Vec3& inv, float& tMax, uint32_t mask, Leaf&& leaf) const;

    /// Visits leaves whose bounds overlap `box`.
    template <class Fn>
    void query(const Aabb& box, Fn&& fn) const;

private:
    // Four children per node, their bounds side by side so one SIMD pass tests all.
    struct alignas(16) Node {
        float minX[4], maxX[4], minY[4], maxY[4], minZ[4], maxZ[4];
        int32_t child[4];  // >= 0 an inner node, < 0 the leaf ~child; unused slots are empty boxes
        uint32_t layers[4];
    };
    static_assert(sizeof(Node) == 128);

    struct BuildItem {
        Aabb box;
        Vec3 centroid;
        uint32_t item;
    };
    struct Binary {
        Aabb box[2];
        int32_t child[2];  // >= 0 binary node, < 0 ~item position
    };
    int32_t buildBinary(std::vector<BuildItem>& items, int begin, int end, std::vector<Binary>& out);
    int32_t collapse(const std::vector<Binary>& binary, int32_t node, const std::vector<BuildItem>& items,
                     const std::vector<uint32_t>& layers);
    void setChild(Node& node, int side, const Aabb& box, int32_t child, uint32_t layers);
    static Aabb childBox(const Node& node, int side);

    std::vector<Node> nodes_;
    std::vector<uint32_t> leafItems_;
    float builtArea_ = 0.0f;
    float currentArea_ = 0.0f;
};

template <class Leaf>
void BroadPhase::castRay(const Vec3& o, const Vec3& inv, float& tMax, uint32_t mask, Leaf&& leaf) const {
    if (nodes_.empty()) return;
    struct Pending {
        int32_t child;
        float tEntry;
    };
    Pending stack[192];
    int sp = 0;
    int32_t current = 0;
#if defined(__SSE2__)
    const __m128 ox = _mm_set1_ps(o.x), oy = _mm_set1_ps(o.y), oz = _mm_set1_ps(o.z);
    const __m128 ix = _mm_set1_ps(inv.x), iy = _mm_set1_ps(inv.y), iz = _mm_set1_ps(inv.z);
    const __m128i maskv = _mm_set1_epi32(static_cast<int>(mask));
    const __m128 zero = _mm_setzero_ps();
#endif
    for (;;) {
        const Node& n = nodes_[static_cast<size_t>(current)];
        alignas(16) float tEnter[4];
        int hits;
#if defined(__SSE2__)
        {
            const __m128 ax = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.minX), ox), ix);
            const __m128 bx = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.maxX), ox), ix);
            const __m128 ay = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.minY), oy), iy);
            const __m128 by = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.maxY), oy), iy);
            const __m128 az = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.minZ), oz), iz);
            const __m128 bz = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.maxZ), oz), iz);
            const __m128 lo = _mm_max_ps(_mm_max_ps(_mm_min_ps(ax, bx), _mm_min_ps(ay, by)),
                                         _mm_max_ps(_mm_min_ps(az, bz), zero));
            const __m128 hi = _mm_min_ps(_mm_min_ps(_mm_max_ps(ax, bx), _mm_max_ps(ay, by)),
                                         _mm_min_ps(_mm_max_ps(az, bz), _mm_set1_ps(tMax)));
            const __m128i layerHit = _mm_cmpeq_epi32(
                _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(n.layers)), maskv), _mm_setzero_si128());
            _mm_store_ps(tEnter, lo);
            hits = _mm_movemask_ps(_mm_andnot_ps(_mm_castsi128_ps(layerHit), _mm_cmple_ps(lo, hi)));
        }
#else
        hits = 0;
        for (int i = 0; i < 4; ++i) {
            const float ax = (n.minX[i] - o.x) * inv.x, bx = (n.maxX[i] - o.x) * inv.x;
            const float ay = (n.minY[i] - o.y) * inv.y, by = (n.maxY[i] - o.y) * inv.y;
            const float az = (n.minZ[i] - o.z) * inv.z, bz = (n.maxZ[i] - o.z) * inv.z;
            const float lo = std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), 0.0f));
            const float hi = std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), tMax));
            tEnter[i] = lo;
            if (lo <= hi && (n.layers[i] & mask) != 0) hits |= 1 << i;
        }
#endif
        // One crossed inner child, the common case, is entered without touching the stack.
        if (hits != 0 && (hits & (hits - 1)) == 0) {
            const int only = __builtin_ctz(static_cast<unsigned>(hits));
            if (n.child[only] >= 0) {
                current = n.child[only];
                continue;
            }
        }
        // Crossed children go on the stack farthest first, so the nearest comes off next.
        Pending found[4];
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            if (!(hits & (1 << i))) continue;
            Pending p{n.child[i], tEnter[i]};
            int k = count++;
            while (k > 0 && found[k - 1].tEntry < p.tEntry) {
                found[k] = found[k - 1];
                --k;
            }
            found[k] = p;
        }
        for (int k = 0; k < count; ++k) stack[sp++] = found[k];
        // Pop until an inner node that still starts before the best hit; leaves on the way are tested.
        for (;;) {
            if (sp == 0) return;
            const Pending p = stack[--sp];
            if (p.tEntry > tMax) continue;
            if (p.child < 0) {
                leaf(~p.child, tMax);
                continue;
            }
            current = p.child;
            break;
        }
    }
}

template <class Fn>
void BroadPhase::query(const Aabb& box, Fn&& fn) const {
    if (nodes_.empty()) return;
    int32_t stack[192];
    int sp = 0;
    stack[sp++] = 0;
    while (sp > 0) {
        const Node& n = nodes_[static_cast<size_t>(stack[--sp])];
        for (int i = 0; i < 4; ++i) {
            if (n.minX[i] > box.max.x || n.maxX[i] < box.min.x || n.minY[i] > box.max.y || n.maxY[i] < box.min.y ||
                n.minZ[i] > box.max.z || n.maxZ[i] < box.min.z)
                continue;
            if (n.child[i] < 0) {
                fn(~n.child[i]);
            } else {
                stack[sp++] = n.child[i];
            }
        }
    }
}

}  // namespace tl

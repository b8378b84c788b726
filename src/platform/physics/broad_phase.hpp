// Bounding volume hierarchy over collider bounds: ray traversal nearest first and box
// overlap queries, so neither a ray cast nor a step tests every collider.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/physics/simd.hpp"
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
    /// The same for only the leaves listed as changed: the nodes above them are fitted
    /// again and the rest kept, ending exactly where a whole refit would.
    void refitLeaves(const std::vector<int>& changed, const std::vector<Aabb>& leafBoxes,
                     const std::vector<uint32_t>& leafLayers);

    int leafCount() const { return static_cast<int>(leafItems_.size()); }
    uint32_t itemOfLeaf(int leaf) const { return leafItems_[static_cast<size_t>(leaf)]; }
    /// Summed surface area of the node bounds at the last build and now: a refitted
    /// tree whose area has grown a lot answers slowly and is worth rebuilding.
    float builtArea() const { return builtArea_; }
    float currentArea() const { return currentArea_; }

    /// Visits leaves whose bounds the ray (origin `o`, reciprocal direction `inv`)
    /// crosses within [0, tMax] and whose layers meet `mask`, each once, in the order
    /// the tree's splits put them along the ray (near ones first, not strictly sorted).
    /// `leaf(index, tMax)` may lower tMax to prune what lies beyond a hit.
    template <class Leaf>
    void castRay(const Vec3& o, const Vec3& inv, float& tMax, uint32_t mask, Leaf&& leaf) const;

    /// Visits leaves whose bounds overlap `box`.
    template <class Fn>
    void query(const Aabb& box, Fn&& fn) const;

private:
    // Sixteen children per node, their bounds side by side so four-wide SIMD passes
    // test them all. Wide nodes keep the tree shallow: a ray crosses few of them, and
    // each step down has to wait for the test of the node above.
    static constexpr int kWidth = 16;
    // Rows of `bounds`: the children's min x, max x, min y, max y, min z, max z.
    static constexpr int kMinX = 0, kMaxX = kWidth, kMinY = 2 * kWidth, kMaxY = 3 * kWidth, kMinZ = 4 * kWidth,
                         kMaxZ = 5 * kWidth;
    struct alignas(16) Node {
        float bounds[6 * kWidth];
        int32_t child[kWidth];  // >= 0 an inner node, < 0 the leaf ~child; unused slots are empty boxes
        uint32_t layers[kWidth];
    };
    static_assert(sizeof(Node) == 512);

    struct BuildItem {
        Aabb box;
        Vec3 centroid;
        uint32_t item;
    };
    struct Binary {
        Aabb box[2];
        int32_t child[2];  // >= 0 binary node, < 0 ~item position
        int axis = 0;      // the split: child 0 holds the lower centroids along it
    };
    // How a binary subtree is best spread over the slots of the wide node above it:
    // for 1..kWidth slots, the expected cost and, where it splits, how many slots go left.
    struct Spread {
        float cost[kWidth + 1];
        int8_t left[kWidth + 1];  // 0: kept whole in one slot
        int8_t open;              // as a node of its own: how many of its slots go left
    };
    int32_t buildBinary(std::vector<BuildItem>& items, int begin, int end, std::vector<Binary>& out);
    static std::vector<Spread> planSpread(const std::vector<Binary>& binary, const std::vector<BuildItem>& items);
    int32_t collapse(const std::vector<Binary>& binary, const std::vector<Spread>& plan, int32_t node,
                     const std::vector<BuildItem>& items, const std::vector<uint32_t>& layers, int depth);
    /// Appends one octant's slot order (four bits a position, nearest first) and its position masks.
    void addOrder(uint64_t order);
    void setChild(Node& node, int side, const Aabb& box, int32_t child, uint32_t layers);
    static Aabb childBox(const Node& node, int side);
    /// Notes where each node and leaf hangs, for refits of a few leaves.
    void linkParents();
    /// Fits the slots marked stale again, bottom up, and sums the area anew.
    void refitStale(const std::vector<Aabb>& leafBoxes, const std::vector<uint32_t>& leafLayers);

    // Deep enough for every tree a few thousand colliders make; deeper ones use the heap.
    static constexpr int kLocalStack = 192;

    std::vector<Node> nodes_;
    // Per node and direction octant (bit 0 x, 1 y, 2 z negative): the slots in the
    // order the node's splits put them along such a ray, nearest first, four bits each.
    std::vector<uint64_t> orders_;
    // Per node and octant, 4 × 16 entries that turn a mask of slots, four slots at a
    // time, into the mask of their positions in that order.
    std::vector<uint16_t> orderMasks_;
    std::vector<uint32_t> leafItems_;
    // Where each node (its parent, -1 at the root, and slot there) and each leaf (node and
    // slot) sits; per node the slots a refit must fit again and per slot its bounds' area.
    std::vector<int32_t> parentNode_;
    std::vector<uint8_t> parentSlot_;
    std::vector<int32_t> leafNode_;
    std::vector<uint8_t> leafSlot_;
    std::vector<uint16_t> staleSlots_;
    std::vector<float> slotArea_;
    int stackNeed_ = 0;  // pending entries the deepest traversal can hold
    float builtArea_ = 0.0f;
    float currentArea_ = 0.0f;
};

template <class Leaf>
void BroadPhase::castRay(const Vec3& o, const Vec3& inv, float& tMax, uint32_t mask, Leaf&& leaf) const {
    if (nodes_.empty()) return;
    // A pending inner node is its index in the low half and its entry distance in the
    // high half, so it goes on and off the stack as one word.
    uint64_t local[kLocalStack];
    std::vector<uint64_t> deep;
    uint64_t* stack = local;
    if (stackNeed_ > kLocalStack) {
        deep.resize(static_cast<size_t>(stackNeed_));
        stack = deep.data();
    }
    int sp = 0;
    // The direction's signs pick, once per ray, which face of every box it enters by
    // and the order in which a node's children lie along it.
    const bool negX = std::signbit(inv.x), negY = std::signbit(inv.y), negZ = std::signbit(inv.z);
    const int octant = (negX ? 1 : 0) | (negY ? 2 : 0) | (negZ ? 4 : 0);
    const int nearX = negX ? kMaxX : kMinX, farX = negX ? kMinX : kMaxX;
    const int nearY = negY ? kMaxY : kMinY, farY = negY ? kMinY : kMaxY;
    const int nearZ = negZ ? kMaxZ : kMinZ, farZ = negZ ? kMinZ : kMaxZ;
    const Node* const nodes = nodes_.data();
    const uint64_t* const orders = orders_.data() + octant;
    const uint16_t* const orderMasks = orderMasks_.data() + 64 * octant;
#if TL_PHYSICS_SSE2
    const __m128 ox = _mm_set1_ps(o.x), oy = _mm_set1_ps(o.y), oz = _mm_set1_ps(o.z);
    const __m128 ix = _mm_set1_ps(inv.x), iy = _mm_set1_ps(inv.y), iz = _mm_set1_ps(inv.z);
    const __m128i maskv = _mm_set1_epi32(static_cast<int>(mask));
#endif
    int32_t current = 0;
    for (;;) {
        const Node& n = nodes[current];
        alignas(16) uint64_t entry[kWidth];
        unsigned hits = 0, inner = 0;
#if TL_PHYSICS_SSE2
        const __m128 far = _mm_set1_ps(tMax);
        for (int g = 0; g < kWidth; g += 4) {
            const float* bounds = n.bounds + g;
            const __m128 tnx = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(bounds + nearX), ox), ix);
            const __m128 tfx = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(bounds + farX), ox), ix);
            const __m128 tny = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(bounds + nearY), oy), iy);
            const __m128 tfy = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(bounds + farY), oy), iy);
            const __m128 tnz = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(bounds + nearZ), oz), iz);
            const __m128 tfz = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(bounds + farZ), oz), iz);
            const __m128 lo = _mm_max_ps(_mm_max_ps(tnx, tny), _mm_max_ps(tnz, _mm_setzero_ps()));
            const __m128 hi = _mm_min_ps(_mm_min_ps(tfx, tfy), _mm_min_ps(tfz, far));
            const __m128i layerMiss = _mm_cmpeq_epi32(
                _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(n.layers + g)), maskv),
                _mm_setzero_si128());
            const __m128 crossed = _mm_andnot_ps(_mm_castsi128_ps(layerMiss), _mm_cmple_ps(lo, hi));
            hits |= static_cast<unsigned>(_mm_movemask_ps(crossed)) << g;
            const __m128 children = _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(n.child + g)));
            inner |= static_cast<unsigned>(_mm_movemask_ps(children)) << g;
            _mm_store_ps(reinterpret_cast<float*>(entry + g), _mm_unpacklo_ps(children, lo));
            _mm_store_ps(reinterpret_cast<float*>(entry + g + 2), _mm_unpackhi_ps(children, lo));
        }
        inner ^= (1u << kWidth) - 1u;
#else
        const float* bounds = n.bounds;
        for (int i = 0; i < kWidth; ++i) {
            const float tnx = (bounds[nearX + i] - o.x) * inv.x, tfx = (bounds[farX + i] - o.x) * inv.x;
            const float tny = (bounds[nearY + i] - o.y) * inv.y, tfy = (bounds[farY + i] - o.y) * inv.y;
            const float tnz = (bounds[nearZ + i] - o.z) * inv.z, tfz = (bounds[farZ + i] - o.z) * inv.z;
            const float lo = std::max(std::max(tnx, tny), std::max(tnz, 0.0f));
            const float hi = std::min(std::min(tfx, tfy), std::min(tfz, tMax));
            uint32_t loBits;
            std::memcpy(&loBits, &lo, sizeof loBits);
            entry[i] = (static_cast<uint64_t>(loBits) << 32) | static_cast<uint32_t>(n.child[i]);
            if (lo <= hi && (n.layers[i] & mask) != 0) hits |= 1u << i;
            if (n.child[i] >= 0) inner |= 1u << i;
        }
#endif
        const uint64_t order = orders[8 * current];
        const uint16_t* const toPositions = orderMasks + 512 * current;
        auto positions = [toPositions](unsigned slots) {
            return static_cast<unsigned>(toPositions[slots & 15u] | toPositions[16 + ((slots >> 4) & 15u)] |
                                         toPositions[32 + ((slots >> 8) & 15u)] | toPositions[48 + (slots >> 12)]);
        };
        auto slotAt = [order](int position) { return static_cast<unsigned>(order >> (4 * position)) & 15u; };
        // Crossed leaves are tested here, nearest first; a ray meets few of them.
        if (const unsigned leaves = hits & ~inner; leaves != 0) {
            for (unsigned pending = positions(leaves); pending != 0; pending &= pending - 1) {
                const unsigned slot = slotAt(__builtin_ctz(pending));
                float tEntry;
                const uint32_t entryBits = static_cast<uint32_t>(entry[slot] >> 32);
                std::memcpy(&tEntry, &entryBits, sizeof tEntry);
                if (tEntry <= tMax) leaf(~n.child[slot], tMax);
            }
        }
        // The nearest crossed inner child is entered at once, the others wait on the
        // stack, farthest deepest.
        if (const unsigned crossed = hits & inner; crossed != 0) {
            unsigned pending = positions(crossed);
            const unsigned nearest = slotAt(__builtin_ctz(pending));
            for (pending &= pending - 1; pending != 0;) {
                const int last = 31 - __builtin_clz(pending);
                stack[sp++] = entry[slotAt(last)];
                pending ^= 1u << last;
            }
            current = n.child[nearest];
            continue;
        }
        // Pop the next inner node that still starts before the best hit.
        for (;;) {
            if (sp == 0) return;
            const uint64_t p = stack[--sp];
            float tEntry;
            const uint32_t entryBits = static_cast<uint32_t>(p >> 32);
            std::memcpy(&tEntry, &entryBits, sizeof tEntry);
            if (tEntry > tMax) continue;
            current = static_cast<int32_t>(static_cast<uint32_t>(p));
            break;
        }
    }
}

template <class Fn>
void BroadPhase::query(const Aabb& box, Fn&& fn) const {
    if (nodes_.empty()) return;
    int32_t local[kLocalStack];
    std::vector<int32_t> deep;
    int32_t* stack = local;
    if (stackNeed_ > kLocalStack) {
        deep.resize(static_cast<size_t>(stackNeed_));
        stack = deep.data();
    }
    int sp = 0;
    stack[sp++] = 0;
    while (sp > 0) {
        const Node& n = nodes_[static_cast<size_t>(stack[--sp])];
        unsigned overlapping = 0;
#if TL_PHYSICS_SSE2
        const __m128 loX = _mm_set1_ps(box.min.x), loY = _mm_set1_ps(box.min.y), loZ = _mm_set1_ps(box.min.z);
        const __m128 hiX = _mm_set1_ps(box.max.x), hiY = _mm_set1_ps(box.max.y), hiZ = _mm_set1_ps(box.max.z);
        for (int g = 0; g < kWidth; g += 4) {
            const __m128 apart = _mm_or_ps(
                _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(_mm_load_ps(n.bounds + kMinX + g), hiX),
                                    _mm_cmplt_ps(_mm_load_ps(n.bounds + kMaxX + g), loX)),
                          _mm_or_ps(_mm_cmpgt_ps(_mm_load_ps(n.bounds + kMinY + g), hiY),
                                    _mm_cmplt_ps(_mm_load_ps(n.bounds + kMaxY + g), loY))),
                _mm_or_ps(_mm_cmpgt_ps(_mm_load_ps(n.bounds + kMinZ + g), hiZ),
                          _mm_cmplt_ps(_mm_load_ps(n.bounds + kMaxZ + g), loZ)));
            overlapping |= static_cast<unsigned>(_mm_movemask_ps(apart) ^ 0xF) << g;
        }
#else
        for (int i = 0; i < kWidth; ++i) {
            const float* b = n.bounds + i;
            if (!(b[kMinX] > box.max.x || b[kMaxX] < box.min.x || b[kMinY] > box.max.y || b[kMaxY] < box.min.y ||
                  b[kMinZ] > box.max.z || b[kMaxZ] < box.min.z))
                overlapping |= 1u << i;
        }
#endif
        for (; overlapping != 0; overlapping &= overlapping - 1) {
            const int32_t child = n.child[__builtin_ctz(overlapping)];
            if (child < 0) {
                fn(~child);
            } else {
                stack[sp++] = child;
            }
        }
    }
}

}  // namespace tl

// Building (binned surface-area heuristic) and refitting the bounding volume hierarchy.
#include "platform/physics/broad_phase.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tl {

namespace {

// Bounds grow by a hair so a ray that runs exactly along a face of a shape still
// reaches the exact test of that shape.
Aabb padded(const Aabb& b) {
    const Vec3 pad = Vec3(1e-4f) + glm::max(glm::abs(b.min), glm::abs(b.max)) * 1e-6f;
    return {b.min - pad, b.max + pad};
}

constexpr int kBins = 12;

// Surface-area costs of visiting a node and of testing a shape, relative to each other.
constexpr float kNodeCost = 1.0f;
constexpr float kShapeCost = 1.0f;

}  // namespace

constexpr int32_t kEmptySlot = INT32_MIN;

void BroadPhase::setChild(Node& node, int side, const Aabb& box, int32_t child, uint32_t layers) {
    float* b = node.bounds + side;
    b[kMinX] = box.min.x;
    b[kMinY] = box.min.y;
    b[kMinZ] = box.min.z;
    b[kMaxX] = box.max.x;
    b[kMaxY] = box.max.y;
    b[kMaxZ] = box.max.z;
    node.child[side] = child;
    node.layers[side] = layers;
}

Aabb BroadPhase::childBox(const Node& node, int side) {
    const float* b = node.bounds + side;
    return {{b[kMinX], b[kMinY], b[kMinZ]}, {b[kMaxX], b[kMaxY], b[kMaxZ]}};
}

void BroadPhase::build(const std::vector<Aabb>& boxes, const std::vector<uint32_t>& layers) {
    nodes_.clear();
    orders_.clear();
    orderMasks_.clear();
    leafItems_.clear();
    stackNeed_ = 0;
    builtArea_ = currentArea_ = 0.0f;
    if (boxes.empty()) return;
    std::vector<BuildItem> items(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        items[i] = {padded(boxes[i]), boxes[i].center(), static_cast<uint32_t>(i)};
    }
    leafItems_.reserve(boxes.size());
    if (items.size() == 1) {
        Node root{};
        setChild(root, 0, items[0].box, ~0, layers[0]);
        for (int s = 1; s < kWidth; ++s) setChild(root, s, Aabb{}, kEmptySlot, 0u);
        nodes_.push_back(root);
        for (int octant = 0; octant < 8; ++octant) addOrder(0xFEDCBA9876543210ull);
        leafItems_.push_back(items[0].item);
        stackNeed_ = kWidth + 1;
    } else {
        std::vector<Binary> binary;
        binary.reserve(items.size());
        buildBinary(items, 0, static_cast<int>(items.size()), binary);
        nodes_.reserve(items.size() / 4 + 1);
        collapse(binary, planSpread(binary, items), 0, items, layers, 1);
    }
    for (const Node& n : nodes_) {
        for (int s = 0; s < kWidth; ++s) {
            if (n.child[s] != kEmptySlot) builtArea_ += childBox(n, s).surfaceArea();
        }
    }
    currentArea_ = builtArea_;
    linkParents();
}

void BroadPhase::linkParents() {
    parentNode_.assign(nodes_.size(), -1);
    parentSlot_.assign(nodes_.size(), 0);
    leafNode_.assign(leafItems_.size(), 0);
    leafSlot_.assign(leafItems_.size(), 0);
    staleSlots_.assign(nodes_.size(), 0);
    slotArea_.assign(nodes_.size() * kWidth, 0.0f);
    for (size_t k = 0; k < nodes_.size(); ++k) {
        const Node& n = nodes_[k];
        for (int s = 0; s < kWidth; ++s) {
            const int32_t c = n.child[s];
            if (c == kEmptySlot) continue;
            slotArea_[k * kWidth + static_cast<size_t>(s)] = childBox(n, s).surfaceArea();
            if (c < 0) {
                leafNode_[static_cast<size_t>(~c)] = static_cast<int32_t>(k);
                leafSlot_[static_cast<size_t>(~c)] = static_cast<uint8_t>(s);
            } else {
                parentNode_[static_cast<size_t>(c)] = static_cast<int32_t>(k);
                parentSlot_[static_cast<size_t>(c)] = static_cast<uint8_t>(s);
            }
        }
    }
}

int32_t BroadPhase::buildBinary(std::vector<BuildItem>& items, int begin, int end, std::vector<Binary>& out) {
    const int32_t index = static_cast<int32_t>(out.size());
    out.push_back(Binary{});

    Aabb centroidBounds;
    for (int i = begin; i < end; ++i) centroidBounds.grow({items[i].centroid, items[i].centroid});

    const int count = end - begin;
    int mid = begin + count / 2;
    // Without a better split, the side with the lower centroids along the widest
    // spread goes first.
    int splitAxis = 0;
    {
        const Vec3 spread = centroidBounds.max - centroidBounds.min;
        if (spread.y > spread[splitAxis]) splitAxis = 1;
        if (spread.z > spread[splitAxis]) splitAxis = 2;
    }
    if (count == 2 && items[begin].centroid[splitAxis] > items[begin + 1].centroid[splitAxis]) {
        std::swap(items[begin], items[begin + 1]);
    }
    if (count > 2) {
        float bestCost = std::numeric_limits<float>::infinity();
        int bestAxis = -1, bestSplit = 0;
        for (int a = 0; a < 3; ++a) {
            const float lo = centroidBounds.min[a], hi = centroidBounds.max[a];
            if (hi - lo < 1e-9f) continue;
            Aabb binBox[kBins];
            int binCount[kBins] = {};
            const float scale = static_cast<float>(kBins) / (hi - lo);
            for (int i = begin; i < end; ++i) {
                const int b = std::min(kBins - 1, static_cast<int>((items[i].centroid[a] - lo) * scale));
                binBox[b].grow(items[i].box);
                ++binCount[b];
            }
            float rightArea[kBins];
            int rightCount[kBins];
            Aabb acc;
            int n = 0;
            for (int b = kBins - 1; b > 0; --b) {
                acc.grow(binBox[b]);
                n += binCount[b];
                rightArea[b] = acc.surfaceArea();
                rightCount[b] = n;
            }
            acc = Aabb{};
            n = 0;
            for (int b = 0; b < kBins - 1; ++b) {
                acc.grow(binBox[b]);
                n += binCount[b];
                if (n == 0 || rightCount[b + 1] == 0) continue;
                const float cost = acc.surfaceArea() * static_cast<float>(n) +
                                   rightArea[b + 1] * static_cast<float>(rightCount[b + 1]);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = a;
                    bestSplit = b;
                }
            }
        }
        if (bestAxis >= 0) {
            const float lo = centroidBounds.min[bestAxis];
            const float scale = static_cast<float>(kBins) / (centroidBounds.max[bestAxis] - lo);
            auto it = std::partition(items.begin() + begin, items.begin() + end, [&](const BuildItem& item) {
                return std::min(kBins - 1, static_cast<int>((item.centroid[bestAxis] - lo) * scale)) <= bestSplit;
            });
            mid = static_cast<int>(it - items.begin());
            splitAxis = bestAxis;
        }
        // All centroids coincide: split by count.
        if (mid == begin || mid == end) mid = begin + count / 2;
    }

    out[static_cast<size_t>(index)].axis = splitAxis;
    const int ranges[2][2] = {{begin, mid}, {mid, end}};
    for (int s = 0; s < 2; ++s) {
        const int b = ranges[s][0], e = ranges[s][1];
        Aabb box;
        for (int i = b; i < e; ++i) box.grow(items[i].box);
        const int32_t child = (e - b == 1) ? ~static_cast<int32_t>(b) : buildBinary(items, b, e, out);
        out[static_cast<size_t>(index)].box[s] = box;
        out[static_cast<size_t>(index)].child[s] = child;
    }
    return index;
}

void BroadPhase::addOrder(uint64_t order) {
    orders_.push_back(order);
    uint8_t positionOf[kWidth];
    for (int k = 0; k < kWidth; ++k) positionOf[(order >> (4 * k)) & 15u] = static_cast<uint8_t>(k);
    for (int quarter = 0; quarter < kWidth / 4; ++quarter) {
        for (unsigned slots = 0; slots < 16; ++slots) {
            unsigned positions = 0;
            for (int s = 0; s < 4; ++s) {
                if (slots & (1u << s)) positions |= 1u << positionOf[4 * quarter + s];
            }
            orderMasks_.push_back(static_cast<uint16_t>(positions));
        }
    }
}

// Bottom up over the binary tree (children always follow their parent), the cheapest
// way to hand each subtree to 1..kWidth slots of the wide node above it: a subtree in
// one slot is a node of its own holding the best spread of its halves over all its slots.
std::vector<BroadPhase::Spread> BroadPhase::planSpread(const std::vector<Binary>& binary,
                                                       const std::vector<BuildItem>& items) {
    std::vector<Spread> plan(binary.size());
    auto costOf = [&](int32_t ref, int slots) {
        return ref < 0 ? kShapeCost * items[static_cast<size_t>(~ref)].box.surfaceArea()
                       : plan[static_cast<size_t>(ref)].cost[slots];
    };
    for (size_t k = binary.size(); k-- > 0;) {
        const Binary& b = binary[k];
        Spread& s = plan[k];
        // Every split gives each side a slot at least, even where costs overflow.
        float split[kWidth + 1] = {};
        int8_t splitLeft[kWidth + 1] = {};
        for (int slots = 2; slots <= kWidth; ++slots) {
            split[slots] = costOf(b.child[0], 1) + costOf(b.child[1], slots - 1);
            splitLeft[slots] = 1;
            for (int left = 2; left < slots; ++left) {
                const float c = costOf(b.child[0], left) + costOf(b.child[1], slots - left);
                if (c < split[slots]) {
                    split[slots] = c;
                    splitLeft[slots] = static_cast<int8_t>(left);
                }
            }
        }
        Aabb box = b.box[0];
        box.grow(b.box[1]);
        s.cost[0] = 0.0f;
        s.left[0] = 0;
        s.cost[1] = kNodeCost * box.surfaceArea() + split[kWidth];
        s.left[1] = 0;
        s.open = splitLeft[kWidth];
        for (int slots = 2; slots <= kWidth; ++slots) {
            const bool whole = s.cost[slots - 1] <= split[slots];
            s.cost[slots] = whole ? s.cost[slots - 1] : split[slots];
            s.left[slots] = whole ? s.left[slots - 1] : splitLeft[slots];
        }
    }
    return plan;
}

// Turns the binary node into a wide node over the plan's spread of it; leaves are
// numbered as met. The binary splits pulled into the node are kept long enough to say,
// for each octant of ray directions, which slots lie nearer along such a ray.
int32_t BroadPhase::collapse(const std::vector<Binary>& binary, const std::vector<Spread>& plan, int32_t node,
                             const std::vector<BuildItem>& items, const std::vector<uint32_t>& layers, int depth) {
    struct Split {
        int axis = 0;
        int side[2] = {0, 0};  // >= 0 another split, < 0 ~slot
    };
    std::array<Split, kWidth - 1> splits;
    int splitCount = 0;
    std::array<Aabb, kWidth> box;
    std::array<int32_t, kWidth> child{};
    int count = 0;
    // Splits the binary node `ref` into `left` slots for its lower half and `slots` −
    // `left` for its upper half; a half given one slot, or a shape, takes a slot of its
    // own. A spread over n slots fills at most n, so the node's sixteen suffice.
    auto split = [&](auto& self, int32_t ref, int slots, int left) -> int {
        const Binary& b = binary[static_cast<size_t>(ref)];
        const int at = splitCount++;
        int sides[2];
        for (int side = 0; side < 2; ++side) {
            const int32_t half = b.child[side];
            const int halfSlots = side == 0 ? left : slots - left;
            const int halfLeft = half < 0 ? 0 : plan[static_cast<size_t>(half)].left[halfSlots];
            if (halfLeft == 0) {
                const int slot = count++;
                box[static_cast<size_t>(slot)] = b.box[side];
                child[static_cast<size_t>(slot)] = half;
                sides[side] = ~slot;
            } else {
                sides[side] = self(self, half, halfSlots, halfLeft);
            }
        }
        splits[static_cast<size_t>(at)] = {b.axis, {sides[0], sides[1]}};
        return at;
    };
    // The node itself always splits: its slots hold what lies below it.
    split(split, node, kWidth, plan[static_cast<size_t>(node)].open);
    const size_t index = nodes_.size();
    nodes_.push_back(Node{});
    for (int octant = 0; octant < 8; ++octant) {
        // Depth first through the splits, the lower side first unless the ray runs
        // downwards along that split's axis; unused slots come last.
        uint64_t order = 0;
        int placed = 0;
        int pending[kWidth];
        int top = 0;
        pending[top++] = 0;
        while (top > 0) {
            const int at = pending[--top];
            if (at < 0) {
                order |= static_cast<uint64_t>(~at) << (4 * placed++);
                continue;
            }
            const Split& sp = splits[static_cast<size_t>(at)];
            const int first = (octant >> sp.axis) & 1;
            pending[top++] = sp.side[1 - first];
            pending[top++] = sp.side[first];
        }
        for (int slot = count; slot < kWidth; ++slot) order |= static_cast<uint64_t>(slot) << (4 * placed++);
        addOrder(order);
    }
    // A walk leaves at most kWidth − 1 siblings waiting at each level it goes down.
    stackNeed_ = std::max(stackNeed_, (kWidth - 1) * depth + 1);
    for (int s = 0; s < kWidth; ++s) {
        if (s >= count) {
            setChild(nodes_[index], s, Aabb{}, kEmptySlot, 0u);
            continue;
        }
        const int32_t c = child[static_cast<size_t>(s)];
        if (c < 0) {
            const BuildItem& item = items[static_cast<size_t>(~c)];
            const int32_t leaf = static_cast<int32_t>(leafItems_.size());
            leafItems_.push_back(item.item);
            setChild(nodes_[index], s, item.box, ~leaf, layers[item.item]);
        } else {
            const int32_t inner = collapse(binary, plan, c, items, layers, depth + 1);
            uint32_t below = 0u;
            for (uint32_t l : nodes_[static_cast<size_t>(inner)].layers) below |= l;
            setChild(nodes_[index], s, box[static_cast<size_t>(s)], inner, below);
        }
    }
    return static_cast<int32_t>(index);
}

void BroadPhase::refit(const std::vector<Aabb>& leafBoxes, const std::vector<uint32_t>& leafLayers) {
    for (size_t k = 0; k < nodes_.size(); ++k) {
        uint16_t used = 0;
        for (int s = 0; s < kWidth; ++s) {
            if (nodes_[k].child[s] != kEmptySlot) used = static_cast<uint16_t>(used | (1u << s));
        }
        staleSlots_[k] = used;
    }
    refitStale(leafBoxes, leafLayers);
}

void BroadPhase::refitLeaves(const std::vector<int>& changed, const std::vector<Aabb>& leafBoxes,
                             const std::vector<uint32_t>& leafLayers) {
    for (const int leaf : changed) {
        const size_t l = static_cast<size_t>(leaf);
        uint16_t& stale = staleSlots_[static_cast<size_t>(leafNode_[l])];
        stale = static_cast<uint16_t>(stale | (1u << leafSlot_[l]));
    }
    refitStale(leafBoxes, leafLayers);
}

void BroadPhase::refitStale(const std::vector<Aabb>& leafBoxes, const std::vector<uint32_t>& leafLayers) {
    // Children always follow their parent in the array, so a backwards pass sees
    // every child finished before its parent reads it.
    for (size_t k = nodes_.size(); k-- > 0;) {
        if (staleSlots_[k] == 0) continue;
        Node& n = nodes_[k];
        for (unsigned stale = staleSlots_[k]; stale != 0; stale &= stale - 1) {
            const int s = __builtin_ctz(stale);
            const int32_t c = n.child[s];
            if (c < 0) {
                const size_t leaf = static_cast<size_t>(~c);
                setChild(n, s, padded(leafBoxes[leaf]), c, leafLayers[leaf]);
            } else {
                const Node& child = nodes_[static_cast<size_t>(c)];
                Aabb b;
                uint32_t below = 0u;
                for (int i = 0; i < kWidth; ++i) {
                    if (child.child[i] == kEmptySlot) continue;
                    b.grow(childBox(child, i));
                    below |= child.layers[i];
                }
                setChild(n, s, b, c, below);
            }
            slotArea_[k * kWidth + static_cast<size_t>(s)] = childBox(n, s).surfaceArea();
        }
        staleSlots_[k] = 0;
        if (const int32_t parent = parentNode_[k]; parent >= 0) {
            uint16_t& above = staleSlots_[static_cast<size_t>(parent)];
            above = static_cast<uint16_t>(above | (1u << parentSlot_[k]));
        }
    }
    // Summed in the order a whole refit has always summed, so the total is the same to the bit.
    currentArea_ = 0.0f;
    for (size_t k = nodes_.size(); k-- > 0;) {
        const Node& n = nodes_[k];
        for (int s = 0; s < kWidth; ++s) {
            if (n.child[s] != kEmptySlot) currentArea_ += slotArea_[k * kWidth + static_cast<size_t>(s)];
        }
    }
}

}  // namespace tl

// Building (binned surface-area heuristic) and refitting the bounding volume hierarchy.
#include "platform/physics/broad_phase.hpp"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// Bounds grow by a hair so a ray that runs exactly along a face of a shape still
// reaches the exact test of that shape.
Aabb padded(const Aabb& b) {
    const Vec3 pad = Vec3(1e-4f) + glm::max(glm::abs(b.min), glm::abs(b.max)) * 1e-6f;
    return {b.min - pad, b.max + pad};
}

constexpr int kBins = 12;

}  // namespace

constexpr int32_t kEmptySlot = INT32_MIN;

void BroadPhase::setChild(Node& node, int side, const Aabb& box, int32_t child, uint32_t layers) {
    node.minX[side] = box.min.x;
    node.minY[side] = box.min.y;
    node.minZ[side] = box.min.z;
    node.maxX[side] = box.max.x;
    node.maxY[side] = box.max.y;
    node.maxZ[side] = box.max.z;
    node.child[side] = child;
    node.layers[side] = layers;
}

Aabb BroadPhase::childBox(const Node& node, int side) {
    return {{node.minX[side], node.minY[side], node.minZ[side]}, {node.maxX[side], node.maxY[side], node.maxZ[side]}};
}

void BroadPhase::build(const std::vector<Aabb>& boxes, const std::vector<uint32_t>& layers) {
    nodes_.clear();
    leafItems_.clear();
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
        for (int s = 1; s < 4; ++s) setChild(root, s, Aabb{}, kEmptySlot, 0u);
        nodes_.push_back(root);
        leafItems_.push_back(items[0].item);
    } else {
        std::vector<Binary> binary;
        binary.reserve(items.size());
        buildBinary(items, 0, static_cast<int>(items.size()), binary);
        nodes_.reserve(items.size() / 2 + 1);
        collapse(binary, 0, items, layers);
    }
    for (const Node& n : nodes_) {
        for (int s = 0; s < 4; ++s) {
            if (n.child[s] != kEmptySlot) builtArea_ += childBox(n, s).surfaceArea();
        }
    }
    currentArea_ = builtArea_;
}

int32_t BroadPhase::buildBinary(std::vector<BuildItem>& items, int begin, int end, std::vector<Binary>& out) {
    const int32_t index = static_cast<int32_t>(out.size());
    out.push_back(Binary{});

    Aabb centroidBounds;
    for (int i = begin; i < end; ++i) centroidBounds.grow({items[i].centroid, items[i].centroid});

    const int count = end - begin;
    int mid = begin + count / 2;
    if (count > 2) {
        float bestCost = 1e30f;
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
        }
        // All centroids coincide: split by count.
        if (mid == begin || mid == end) mid = begin + count / 2;
    }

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

// Pulls grandchildren up until a node has four children; leaves are numbered as met.
int32_t BroadPhase::collapse(const std::vector<Binary>& binary, int32_t node, const std::vector<BuildItem>& items,
                             const std::vector<uint32_t>& layers) {
    Aabb box[4];
    int32_t child[4];
    int count = 2;
    const Binary& root = binary[static_cast<size_t>(node)];
    box[0] = root.box[0], box[1] = root.box[1];
    child[0] = root.child[0], child[1] = root.child[1];
    while (count < 4) {
        int widest = -1;
        float widestArea = -1.0f;
        for (int i = 0; i < count; ++i) {
            if (child[i] >= 0 && box[i].surfaceArea() > widestArea) {
                widestArea = box[i].surfaceArea();
                widest = i;
            }
        }
        if (widest < 0) break;
        const Binary& open = binary[static_cast<size_t>(child[widest])];
        box[widest] = open.box[0];
        child[widest] = open.child[0];
        box[count] = open.box[1];
        child[count] = open.child[1];
        ++count;
    }
    const int32_t index = static_cast<int32_t>(nodes_.size());
    nodes_.push_back(Node{});
    for (int s = 0; s < 4; ++s) {
        if (s >= count) {
            setChild(nodes_[static_cast<size_t>(index)], s, Aabb{}, kEmptySlot, 0u);
            continue;
        }
        if (child[s] < 0) {
            const BuildItem& item = items[static_cast<size_t>(~child[s])];
            const int32_t leaf = static_cast<int32_t>(leafItems_.size());
            leafItems_.push_back(item.item);
            setChild(nodes_[static_cast<size_t>(index)], s, item.box, ~leaf, layers[item.item]);
        } else {
            const int32_t inner = collapse(binary, child[s], items, layers);
            const Node& c = nodes_[static_cast<size_t>(inner)];
            const uint32_t below = c.layers[0] | c.layers[1] | c.layers[2] | c.layers[3];
            setChild(nodes_[static_cast<size_t>(index)], s, box[s], inner, below);
        }
    }
    return index;
}

void BroadPhase::refit(const std::vector<Aabb>& leafBoxes, const std::vector<uint32_t>& leafLayers) {
    // Children always follow their parent in the array, so a backwards pass sees
    // every child finished before its parent reads it.
    currentArea_ = 0.0f;
    for (size_t k = nodes_.size(); k-- > 0;) {
        Node& n = nodes_[k];
        for (int s = 0; s < 4; ++s) {
            const int32_t c = n.child[s];
            if (c == kEmptySlot) continue;
            if (c < 0) {
                const size_t leaf = static_cast<size_t>(~c);
                setChild(n, s, padded(leafBoxes[leaf]), c, leafLayers[leaf]);
            } else {
                const Node& child = nodes_[static_cast<size_t>(c)];
                Aabb b;
                uint32_t below = 0u;
                for (int i = 0; i < 4; ++i) {
                    if (child.child[i] == kEmptySlot) continue;
                    b.grow(childBox(child, i));
                    below |= child.layers[i];
                }
                setChild(n, s, b, c, below);
            }
            currentArea_ += childBox(n, s).surfaceArea();
        }
    }
}

}  // namespace tl

// Refitting the broad phase for a few changed leaves: the tree ends exactly where a whole
// refit would, to the bit in its summed area and in the leaves every ray visits and in what order.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/physics/broad_phase.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Builds two identical trees over random boxes, then for twelve rounds moves some leaves and
// refits one tree in full and the other only at the leaves listed as changed. The full refit is
// the reference: after each round both summed areas and the leaf visits of forty rays must be
// equal. The case struct sets the tree size and the moves per round, while the fixture supplies
// repeatable random numbers, boxes and visit lists.
struct RefitCase {
    const char* name;
    int leaves;
    int changedPerRound;  // leaves moved (and some relayered) each round
};

void PrintTo(const RefitCase& c, std::ostream* os) {
    *os << c.name << ": " << c.changedPerRound << " of " << c.leaves << " leaves changed a round";
}

class BroadPhaseRefit : public ::testing::TestWithParam<RefitCase> {
protected:
    // Steps a 64-bit linear congruential generator and keeps its top 24 bits, which a float holds
    // exactly, so the fraction lies in [0, 1). The seed is fixed, so each case repeats the same
    // draws on every run.
    float rnd(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }
    Aabb randomBox() {
        const Vec3 c(rnd(-80, 80), rnd(-10, 10), rnd(-80, 80));
        const Vec3 h(rnd(0.2f, 3), rnd(0.2f, 3), rnd(0.2f, 3));
        return {c - h, c + h};
    }
    std::vector<int> visits(const BroadPhase& tree, const Vec3& o, const Vec3& d, uint32_t mask) {
        std::vector<int> seen;
        const Vec3 inv(1.0f / d.x, 1.0f / d.y, 1.0f / d.z);
        float tMax = 400.0f;
        // The callback only records the leaf and does not write its float argument, so the list
        // depends on the tree and the ray alone.
        tree.castRay(o, inv, tMax, mask, [&](int leaf, float&) { seen.push_back(leaf); });
        return seen;
    }

private:
    uint64_t state_ = 4242;
};

TEST_P(BroadPhaseRefit, ChangedLeavesOnlyMatchAWholeRefit) {
    const RefitCase& c = GetParam();
    std::vector<Aabb> boxes;
    std::vector<uint32_t> layers;
    for (int i = 0; i < c.leaves; ++i) {
        boxes.push_back(randomBox());
        layers.push_back(1u << (i % 3));
    }
    BroadPhase whole, partial;
    whole.build(boxes, layers);
    partial.build(boxes, layers);
    // Leaf order is the tree's; both trees were built alike, so leaves match one to one.
    std::vector<Aabb> leafBoxes(boxes.size());
    std::vector<uint32_t> leafLayers(boxes.size());
    for (int k = 0; k < whole.leafCount(); ++k) {
        ASSERT_EQ(whole.itemOfLeaf(k), partial.itemOfLeaf(k));
        leafBoxes[static_cast<size_t>(k)] = boxes[whole.itemOfLeaf(k)];
        leafLayers[static_cast<size_t>(k)] = layers[whole.itemOfLeaf(k)];
    }
    for (int round = 0; round < 12; ++round) {
        std::vector<int> changed;
        for (int i = 0; i < c.changedPerRound; ++i) {
            // Taking 0.01 off the upper bound keeps the truncated index below the leaf count.
            // Draws may repeat; the shifts then add up and the leaf stands twice in the changed
            // list.
            const int leaf = static_cast<int>(rnd(0.0f, static_cast<float>(c.leaves) - 0.01f));
            Aabb& b = leafBoxes[static_cast<size_t>(leaf)];
            const Vec3 shift(rnd(-4, 4), rnd(-1, 1), rnd(-4, 4));
            b = {b.min + shift, b.max + shift};
            if (i % 4 == 0) leafLayers[static_cast<size_t>(leaf)] = 1u << (round % 3);
            changed.push_back(leaf);
        }
        whole.refit(leafBoxes, leafLayers);
        partial.refitLeaves(changed, leafBoxes, leafLayers);
        EXPECT_EQ(partial.currentArea(), whole.currentArea()) << "round " << round;
        for (int r = 0; r < 40; ++r) {
            const Vec3 o(rnd(-100, 100), rnd(-5, 15), rnd(-100, 100));
            const Vec3 d = glm::normalize(Vec3(rnd(-1, 1), rnd(-0.3f, 0.1f), rnd(-1, 1)));
            // Odd rays see all layers and even ones a single layer, for example r = 2 gives 1 << 2
            // = 4, so layer bits left stale by a refit can show up as a different visit list.
            const uint32_t mask = r % 2 ? 0xFFFFFFFFu : 1u << (r % 3);
            ASSERT_EQ(visits(partial, o, d, mask), visits(whole, o, d, mask)) << "round " << round << " ray " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, BroadPhaseRefit,
                         ::testing::Values(RefitCase{"OneLeafOfAFew", 5, 1}, RefitCase{"AFewOfAWood", 300, 12},
                                           RefitCase{"MostOfADeepTree", 2000, 1500},
                                           RefitCase{"TheSameLeafTwice", 40, 2}),
                         testing::CaseName{});

}  // namespace
}  // namespace tl

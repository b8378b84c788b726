// Seeded hills repeat exactly, stay in range and leave the middle flat for the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/terrain_heights.hpp"

namespace tl {
namespace {

// Builds small height grids and compares them whole by value, so a single differing sample is
// enough to tell two seeds apart.
TEST(TerrainHeights, SameSeedSameHillsOtherSeedOtherHills) {
    HillsShape shape;
    shape.resolution = 33;
    EXPECT_EQ(rollingHills(shape, 3), rollingHills(shape, 3));
    EXPECT_NE(rollingHills(shape, 3), rollingHills(shape, 4));
}

TEST(TerrainHeights, HeightsStayBetweenTheBaseAndTwiceTheAmplitudeAndTheCentreIsFlat) {
    HillsShape shape;
    shape.resolution = 65;
    const auto heights = rollingHills(shape, 11);
    ASSERT_EQ(heights.size(), 65u * 65u);
    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_GE(*lowest, 0.0f);
    EXPECT_LE(*highest, 2.0f * shape.amplitude);
    EXPECT_GT(*highest, 0.2f * shape.amplitude) << "there are hills at all";
    // Row 32, column 32 of the 65 by 65 grid, at index 2112. The odd resolution gives the grid one
    // middle sample with 32 on either side.
    EXPECT_FLOAT_EQ(heights[32 * 65 + 32], 0.0f) << "the centre is level ground";
}

}  // namespace
}  // namespace tl

// Mipmap levels made on the CPU: their sizes down to 1 × 1 and the averages they hold.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "platform/backend/gl/mip_chain.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Runs makeMipChain over small RGBA pictures and checks the sizes and bytes of the levels it
// returns. The chain begins with the first halved level, not the picture itself, so a 1 × 1
// picture gives an empty chain. The size cases use a flat picture, which leaves only the
// dimensions to vary; the later tests use uneven texels to pin down averaging, rounding and odd
// sides.
struct SizeCase {
    const char* name;
    int width;
    int height;
    std::vector<std::pair<int, int>> levels;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name << ": " << c.width << "x" << c.height; }

class MipChainSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MipChainSizeTest, HalvesEachSideDownToOne) {
    const SizeCase& c = GetParam();
    const std::vector<unsigned char> picture(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4, 200);
    const std::vector<MipLevel> chain = makeMipChain(picture.data(), c.width, c.height);
    std::vector<std::pair<int, int>> sizes;
    for (const MipLevel& level : chain) {
        sizes.emplace_back(level.width, level.height);
        EXPECT_EQ(level.rgba.size(), static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4);
        // A flat picture stays flat at every level.
        for (unsigned char value : level.rgba) ASSERT_EQ(value, 200);
    }
    EXPECT_EQ(sizes, c.levels);
}

// Each side halves rounding down and stays at 1 while the other goes on. For 400 × 150 the height
// runs 75, 37, 18, 9, 4, 2, 1, and the last step takes 3 × 1 to 1 × 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MipChainSizeTest,
    ::testing::Values(SizeCase{"Square4", 4, 4, {{2, 2}, {1, 1}}},
                      SizeCase{"Wide8x2", 8, 2, {{4, 1}, {2, 1}, {1, 1}}},
                      SizeCase{"Tall1x4", 1, 4, {{1, 2}, {1, 1}}},
                      SizeCase{"Odd5x3", 5, 3, {{2, 1}, {1, 1}}},
                      SizeCase{"Button400x150", 400, 150,
                               {{200, 75}, {100, 37}, {50, 18}, {25, 9}, {12, 4}, {6, 2}, {3, 1}, {1, 1}}},
                      SizeCase{"OnePixel", 1, 1, {}}),
    testing::CaseName{});

TEST(MipChainTest, AveragesEachTwoByTwoBlock) {
    // Two columns of 2 × 2 blocks: the left one black and white, the right one all 100.
    const unsigned char b[4] = {0, 0, 0, 0};
    const unsigned char w[4] = {255, 255, 255, 255};
    const unsigned char g[4] = {100, 100, 100, 100};
    std::vector<unsigned char> picture;
    // The rows are b w g g and w b g g, so the left block averages (0 + 255 + 255 + 0) / 4 =
    // 127.5; the expected 128 requires halves to round up.
    for (const unsigned char* texel : {b, w, g, g, w, b, g, g}) picture.insert(picture.end(), texel, texel + 4);
    const std::vector<MipLevel> chain = makeMipChain(picture.data(), 4, 2);
    ASSERT_EQ(chain.size(), 2u);
    const std::vector<unsigned char> expected = {128, 128, 128, 128, 100, 100, 100, 100};
    EXPECT_EQ(chain[0].rgba, expected);
    // (128 + 100) / 2, rounded.
    EXPECT_EQ(chain[1].rgba, (std::vector<unsigned char>{114, 114, 114, 114}));
}

TEST(MipChainTest, OddSideFoldsItsLastTexelIntoTheLastBlock) {
    // One row of three: 0, 0, 90 averages to 30 instead of dropping the 90.
    std::vector<unsigned char> picture;
    // Each value fills the four channels of one texel. A width of 3 halves to 1, so the single
    // block has to cover three texels; averaging just the first two would give 0.
    for (unsigned char value : {0, 0, 90}) picture.insert(picture.end(), 4, value);
    const std::vector<MipLevel> chain = makeMipChain(picture.data(), 3, 1);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].rgba, (std::vector<unsigned char>{30, 30, 30, 30}));
}

// Both bad inputs are tried apart: a null picture with a valid size, then a real texel with a
// width of 0.
TEST(MipChainTest, NoPictureHasNoLevels) {
    EXPECT_TRUE(makeMipChain(nullptr, 4, 4).empty());
    const unsigned char texel[4] = {1, 2, 3, 4};
    EXPECT_TRUE(makeMipChain(texel, 0, 4).empty());
}

}  // namespace
}  // namespace tl

// The detail a GUI picture is uploaded at for the size it is drawn at.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/backend/gl/texture_cache.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

struct DetailCase {
    const char* name;
    float drawnScale;
    float detail;
};
void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name << ": drawn at " << c.drawnScale; }

class TextureDetailTest : public ::testing::TestWithParam<DetailCase> {};

TEST_P(TextureDetailTest, KeepsTheSmallestStepAtLeastTheDrawnScale) {
    EXPECT_FLOAT_EQ(TextureCache::detailFor(GetParam().drawnScale), GetParam().detail);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, TextureDetailTest,
    ::testing::Values(DetailCase{"Magnified", 1.6f, 1.0f}, DetailCase{"FullSize", 1.0f, 1.0f},
                      DetailCase{"JustBelowFull", 0.8f, 1.0f}, DetailCase{"ThreeQuarters", 0.75f, 0.75f},
                      DetailCase{"ArtMadeAtTwice", 0.5f, 0.5f}, DetailCase{"JustAboveHalf", 0.52f, 0.75f},
                      DetailCase{"Quarter", 0.25f, 0.25f}, DetailCase{"Tiny", 0.01f, 0.125f},
                      // A surface in the world can be seen from close by.
                      DetailCase{"WorldSurface", 0.0f, 1.0f}, DetailCase{"Negative", -1.0f, 1.0f}),
    testing::CaseName{});

}  // namespace
}  // namespace tl

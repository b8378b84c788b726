// The coarse stand-in is drawn only where it strays from its mesh by less than half a pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/gl/detail_level.hpp"

namespace tl {
namespace {

// A 720-pixel picture through a 60° view: a unit at one unit spans 623.5 pixels.
const float kPixels = pixelsPerUnitAtUnitDistance(720, std::tan(30.0f * 3.14159265f / 180.0f));

struct Case {
    const char* what;
    float error, scale, nearest;
    bool unseen;
};

TEST(DetailLevel, StandInOnlyBelowHalfAPixel) {
    EXPECT_NEAR(kPixels, 623.5f, 0.5f);
    const Case cases[] = {
        // 0.02 of a 10 m tree is 0.2 m: 124.7 px at 1 m, half a pixel at 249 m.
        {"tree far off", 0.02f, 10.0f, 260.0f, true},
        {"tree just inside the limit", 0.02f, 10.0f, 240.0f, false},
        {"tree near", 0.02f, 10.0f, 30.0f, false},
        {"small rock far off", 0.2f, 1.0f, 300.0f, true},
        {"no stray at all", 0.0f, 10.0f, 1.0f, true},
        {"the eye inside the mesh", 0.02f, 10.0f, -5.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(standInUnseen(c.error, c.scale, kPixels, c.nearest), c.unseen) << c.what;
    }
}

TEST(DetailLevel, AZoomedViewKeepsDetailFurtherOut) {
    const float zoomed = pixelsPerUnitAtUnitDistance(720, std::tan(5.0f * 3.14159265f / 180.0f));
    EXPECT_TRUE(standInUnseen(0.02f, 10.0f, kPixels, 260.0f));
    EXPECT_FALSE(standInUnseen(0.02f, 10.0f, zoomed, 260.0f));
}

}  // namespace
}  // namespace tl

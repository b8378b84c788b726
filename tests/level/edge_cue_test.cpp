// Edge arrows: a source behind, to the left and to the right of the view, and a view turned round.
#include <gtest/gtest.h>

#include <string>

#include "level/edge_cue.hpp"

namespace tl {
namespace {

struct CueCase {
    const char* name;
    float yaw;      // the listener's turn about up, degrees
    Vec3 source;    // the listener stands at the origin
    const char* glyph;
    float bearing;
    Vec2 position;  // on a 1000 × 600 screen, 50 pixels in
};

class EdgeCueTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(EdgeCueTest, ArrowPointsTheWayAndSitsOnThatEdge) {
    const CueCase& c = GetParam();
    const EdgeCue cue = edgeCue(Vec3(0.0f), euler(0.0f, c.yaw, 0.0f), c.source, 1000.0f, 600.0f, 50.0f);
    EXPECT_EQ(std::string(cue.glyph), c.glyph);
    EXPECT_NEAR(std::abs(cue.bearing), std::abs(c.bearing), 1e-3f);
    EXPECT_NEAR(cue.position.x, c.position.x, 1e-2f);
    EXPECT_NEAR(cue.position.y, c.position.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, EdgeCueTest,
    ::testing::Values(CueCase{"Ahead", 0.0f, {0, 0, 20}, "↑", 0.0f, {500, 50}},
                      CueCase{"Behind", 0.0f, {0, 0, -20}, "↓", 180.0f, {500, 550}},
                      CueCase{"Left", 0.0f, {-20, 0, 0}, "←", -90.0f, {50, 300}},
                      CueCase{"Right", 0.0f, {20, 0, 0}, "→", 90.0f, {950, 300}},
                      CueCase{"BehindRight", 0.0f, {10, 0, -10}, "↘", 135.0f,
                              {500 + 450 * 0.70710678f, 300 + 250 * 0.70710678f}},
                      // Turned to face +x, what lies on +x is ahead and what lies on +z is to the left.
                      CueCase{"TurnedRightSourceAhead", 90.0f, {20, 0, 0}, "↑", 0.0f, {500, 50}},
                      CueCase{"TurnedRightSourceLeft", 90.0f, {0, 0, 20}, "←", -90.0f, {50, 300}},
                      // Height does not turn the arrow: a bird above and behind is behind.
                      CueCase{"AboveBehind", 0.0f, {0, 30, -5}, "↓", 180.0f, {500, 550}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EdgeCue, ASourceBeyondHalfTheViewIsOutOfSight) {
    const float across = horizontalFieldOfView(60.0f, 1024.0f, 768.0f);
    EXPECT_NEAR(across, 75.18f, 0.05f);
    EXPECT_FALSE(outsideView(30.0f, across));
    EXPECT_TRUE(outsideView(-45.0f, across));
    EXPECT_TRUE(outsideView(180.0f, across));
}

}  // namespace
}  // namespace tl

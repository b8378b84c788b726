// The 3D picture's dynamic resolution: down at once when frames run long, up slowly when there is room.
#include <gtest/gtest.h>

#include "platform/backend/gl/scene_scale.hpp"

namespace tl {
namespace {

constexpr double kSixty = 1.0 / 60.0;

// Frames of `seconds` for `total` seconds.
void run(SceneScale& scale, double seconds, double total) {
    for (double t = 0.0; t < total; t += seconds) scale.frame(seconds);
}

SceneScale::Settings settings() {
    SceneScale::Settings s;
    s.minimum = 0.5f;
    s.maximum = 1.0f;
    s.start = 0.75f;
    return s;
}

TEST(SceneScaleTest, SlowFramesDropStraightToTheScaleThatFits) {
    SceneScale scale(settings());
    // 20 frames/s at 0.75: the pixels of 36 frames/s are (20/36)^0.5 of the side, about 0.56.
    run(scale, 1.0 / 20.0, 0.6);
    EXPECT_NEAR(scale.scale(), 0.55f, 1e-4f);
}

TEST(SceneScaleTest, NeverBelowTheMinimum) {
    SceneScale scale(settings());
    run(scale, 0.15, 10.0);
    EXPECT_FLOAT_EQ(scale.scale(), 0.5f);
}

TEST(SceneScaleTest, RoomRaisesItOneStepAfterACalmSpell) {
    SceneScale scale(settings());
    run(scale, kSixty, 1.9);
    EXPECT_FLOAT_EQ(scale.scale(), 0.75f);
    run(scale, kSixty, 0.4);
    EXPECT_NEAR(scale.scale(), 0.8f, 1e-4f);
    run(scale, kSixty, 60.0);
    EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
}

TEST(SceneScaleTest, ARateBetweenTheThresholdsHoldsTheScale) {
    SceneScale scale(settings());
    // 40 frames/s: fast enough to keep, too slow for a step up to stay above 45.
    run(scale, 1.0 / 40.0, 30.0);
    EXPECT_FLOAT_EQ(scale.scale(), 0.75f);
}

TEST(SceneScaleTest, HitchesSayNothing) {
    SceneScale scale(settings());
    // Scenes loading between quick frames (two long frames in a row at most), and the first
    // frame of a run, which has no length.
    scale.frame(0.0);
    for (int i = 0; i < 10; ++i) {
        scale.frame(0.25);
        scale.frame(0.25);
        run(scale, kSixty, 0.1);
    }
    EXPECT_GE(scale.scale(), 0.75f);
}

TEST(SceneScaleTest, ADeviceThatIsAlwaysSlowerThanAHitchStillDrops) {
    SceneScale scale(settings());
    run(scale, 0.3, 3.0);
    EXPECT_FLOAT_EQ(scale.scale(), 0.5f);
}

TEST(SceneScaleTest, NeverAboveTheMaximum) {
    SceneScale::Settings capped = settings();
    capped.maximum = 0.6f;
    SceneScale scale(capped);
    EXPECT_FLOAT_EQ(scale.scale(), 0.6f);
    run(scale, kSixty, 30.0);
    EXPECT_FLOAT_EQ(scale.scale(), 0.6f);
}

TEST(SceneScaleTest, AFixedScaleIgnoresTheFrames) {
    SceneScale scale(settings());
    scale.setFixed(0.9f);
    run(scale, 0.1, 5.0);
    EXPECT_FLOAT_EQ(scale.scale(), 0.9f);
    scale.setFixed(0.0f);
    EXPECT_FLOAT_EQ(scale.scale(), 0.75f);
}

}  // namespace
}  // namespace tl

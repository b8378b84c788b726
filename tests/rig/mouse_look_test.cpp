// The lean look variant: its own right-half area, the halved pitch of the second reading, recoil.
#include <gtest/gtest.h>

#include "platform/scene/engine.hpp"
#include "rig/mouse_look.hpp"

namespace tl {
namespace {

// Runs the lean look component alone on one object in a bare engine and feeds it pointer events,
// with no rig around it. A drag takes two frames, one for the press and one for the move, so the
// angles read afterwards come from the second frame's movement.
class MouseLookingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override {
        engine.scenes().add("Look", 0, [](Scene& scene) { scene.createObject("Head").addComponent<MouseLooking>(); });
        ASSERT_TRUE(engine.loadSceneNow("Look"));
        engine.frame(kFrame);
    }
    MouseLooking& look() { return *engine.scene().find("Head")->getComponent<MouseLooking>(); }
    void drag(Vec2 from, Vec2 to) {
        engine.input().pointerDown(1, from);
        engine.frame(kFrame);
        engine.input().pointerMove(1, to);
        engine.frame(kFrame);
    }
    Engine engine;
};

TEST_F(MouseLookingTest, ItsAreaIsTheRightHalfOfTheScreen) {
    EXPECT_EQ(look().touch.AreaTouch, (Rect{512.0f, 0.0f, 1024.0f, 768.0f}));
    // Both ends of this drag lie left of x = 512, so neither angle may change.
    drag({100.0f, 400.0f}, {200.0f, 300.0f});
    EXPECT_EQ(look().rotationX, 0.0f);
    EXPECT_EQ(look().rotationY, 0.0f);
}

TEST_F(MouseLookingTest, ThePitchGetsTheSecondSmoothedReadingOfTheDrag) {
    // 40 pixels right and 40 up in one frame: the yaw sees 40, the pitch the halved 20.
    drag({700.0f, 400.0f}, {740.0f, 360.0f});
    EXPECT_NEAR(look().rotationX, 40.0f * 15.0f * kFrame, 1e-4f);
    // The yaw turns 40 * 15 / 60 = 10 degrees, while the pitch, working from the halved 20 pixels,
    // turns 5.
    EXPECT_NEAR(look().rotationY, 20.0f * 15.0f * kFrame, 1e-4f);
}

TEST_F(MouseLookingTest, RecoilDecaysAndThePitchStaysWithinItsLimits) {
    look().Stun(10.0f);
    engine.frame(kFrame);
    EXPECT_NEAR(look().stunY, 9.5f, 1e-5f);
    look().rotationYtemp = 59.0f;
    // The 300 pixels up, halved to 150, would add 37.5 degrees to 59, so the pitch has to stop at
    // 60.
    drag({700.0f, 400.0f}, {700.0f, 100.0f});
    EXPECT_FLOAT_EQ(look().rotationY, 60.0f);
    EXPECT_FLOAT_EQ(MouseLooking::ClampAngle(-400.0f, -60.0f, 60.0f), -40.0f);
}

}  // namespace
}  // namespace tl

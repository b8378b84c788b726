// A game controller on the rig: the right trigger fires as the fire button does, the left one steps the scope, sticks turn the view.
#include <utility>

#include "rig/gamepad_controls.hpp"
#include "rig/rig_fixture.hpp"

namespace tl::testing {
namespace {

// Feeds made-up pad states to the rig and reads the outcome from the bullets in flight, the stored
// preferences and the look controller's angles. pad() runs one frame so that GamepadControls,
// added to the Player as the scene loads, can act on the state, which then holds for later frames
// until the next pad() call. The last test needs no scene and calls stickLook directly.
class GamepadTest : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        load([](Scene& scene) { scene.find("Player")->addComponent<GamepadControls>(); });
        seconds(0.5);  // the rifle is raised
    }
    // Fields left out of the state take their defaults, so pad({}) lets go of everything while the
    // pad stays connected.
    void pad(GamepadState state) {
        state.connected = true;
        engine.input().setGamepad(state);
        frames(1);
    }
    Gun& gun() { return *holder().CurrentGun.get(); }
};

TEST_F(GamepadTest, TheRightTriggerFiresAndRaisesTheAlarmLikeTheFireButton) {
    pad({.rightTrigger = 0.3f});
    EXPECT_EQ(bulletsInFlight(), 0) << "a light touch of the trigger is no pull";
    pad({.rightTrigger = 0.9f});
    frames(1);
    EXPECT_EQ(bulletsInFlight(), 1);
    EXPECT_TRUE(FPSInputControllerState::firestatus);
    EXPECT_EQ(engine.prefs().getInt("Shoot"), 1);
}

TEST_F(GamepadTest, EachPullOfTheLeftTriggerIsOnePressOfTheZoomButton) {
    EXPECT_FALSE(gun().Zooming);
    pad({.leftTrigger = 1.0f});
    EXPECT_TRUE(gun().Zooming);
    const int step = gun().IndexZoom;
    frames(10);  // held: still the one press
    EXPECT_EQ(gun().IndexZoom, step);
    // Both values are compared as one, because the next press may show as a new index or as
    // Zooming going off.
    const std::pair<bool, int> firstPull{gun().Zooming, gun().IndexZoom};
    pad({});
    pad({.leftTrigger = 1.0f});
    const std::pair<bool, int> secondPull{gun().Zooming, gun().IndexZoom};
    EXPECT_NE(secondPull, firstPull) << "the second pull takes the next step";
    EXPECT_EQ(engine.prefs().getInt("Zoom"), 1);
}

TEST_F(GamepadTest, EitherStickTurnsTheViewAndARestingStickTurnsNothing) {
    const float yaw = look().rotationX;
    pad({.rightStick = {0.1f, 0.0f}});
    frames(5);
    EXPECT_FLOAT_EQ(look().rotationX, yaw) << "inside the dead zone";
    pad({.rightStick = {1.0f, 0.0f}});
    frames(30);
    EXPECT_GT(look().rotationX, yaw + 20.0f) << "half a second at full tilt turns about 60 degrees";
    const float pitch = look().rotationY;
    pad({.leftStick = {0.0f, 1.0f}});
    frames(10);
    EXPECT_LT(look().rotationY, pitch) << "down on the stick looks down";
}

TEST_F(GamepadTest, PausedTheTriggerFiresNothing) {
    GUI_ControllerState::pause = true;
    pad({.rightTrigger = 1.0f});
    frames(2);
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_FALSE(FPSInputControllerState::firestatus);
}

TEST(GamepadStick, TheDeadZoneIsTakenOutAndTheRestScaledBack) {
    GamepadControls controls;
    EXPECT_EQ(controls.stickLook({0.1f, 0.1f}), Vec2(0.0f));
    EXPECT_NEAR(glm::length(controls.stickLook({1.0f, 0.0f})), 1.0f, 1e-6f);
    // The numbers fit a dead zone of 0.15: (0.575 - 0.15) / 0.85 = 0.5, and the tilt (0.1, 0.1)
    // above has length 0.141, just inside it.
    EXPECT_NEAR(controls.stickLook({0.575f, 0.0f}).x, 0.5f, 1e-5f);
    EXPECT_NEAR(glm::length(controls.stickLook({1.0f, 1.0f})), 1.0f, 1e-6f) << "a corner is no faster";
}

}  // namespace
}  // namespace tl::testing

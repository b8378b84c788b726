// Look controller: clamps, wrap, recoil decay, sway, hold-breath, movement easing and aiming at objects.
#include <cmath>

#include "rig/rig_fixture.hpp"

namespace tl::testing {
namespace {

// Checks how drags, recoil, sway and aim requests turn into the view's yaw and pitch, and how
// movement input reaches the motor. The look tests load a scene without a rifle, and many write
// the controller's fields and call its update directly, so that one call is one step of easing or
// decay. The aim tests place objects around the player, turn the view to them and compare its
// forward vector with the direction from the eye.
TEST(ClampAngle, TakesOneTurnOffThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // Just one turn is added or removed before the clamp: -400 + 360 = -40 and 370 - 360 = 10. An
    // angle of exactly -360 is left alone, since adding a turn would give 0 instead of the -360
    // expected.
    const Case cases[] = {
        {-400.0f, -60.0f, 60.0f, -40.0f},  {370.0f, -60.0f, 60.0f, 10.0f}, {100.0f, -60.0f, 60.0f, 60.0f},
        {-100.0f, -60.0f, 60.0f, -60.0f},  {45.0f, -60.0f, 60.0f, 45.0f},  {-360.0f, -360.0f, 360.0f, -360.0f},
        {720.0f, -360.0f, 360.0f, 360.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

class LookTest : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        engine.prefs().setInt("Gun", 0);  // no rifle: nothing writes the multipliers or the sway
        load();
        frames(1);
    }
    Vec3 viewForward() { return camera().transform().forward(); }
};

TEST_F(LookTest, PitchStopsAtTheLimitsWhateverTheDrag) {
    struct Case {
        float dragY;  // pixels a frame, down positive
        float expectedPitch;
    };
    // Ten pixels up add 10 * 15 / 60 = 2.5 degrees an update, so four updates give 10. Two hundred
    // pixels add 50 each time and reach the limit of 60 on the second update.
    const Case cases[] = {{-200.0f, 60.0f}, {200.0f, -60.0f}, {-10.0f, 10.0f * 15.0f / 60.0f * 4.0f}};
    for (const Case& c : cases) {
        // Both the shown pitch and the value it is built from go back to zero, or a row would
        // start from the angle the row before left.
        look().rotationY = look().rotationYtemp = 0.0f;
        for (int i = 0; i < 4; ++i) {
            look().mouseDirection = {0.0f, c.dragY};
            look().onUpdate();
        }
        EXPECT_NEAR(look().rotationY, c.expectedPitch, 1e-3f) << c.dragY;
    }
}

TEST_F(LookTest, DraggingRightTurnsRightAndDraggingDownLooksDown) {
    look().mouseDirection = {100.0f, 100.0f};
    look().onUpdate();
    EXPECT_GT(viewForward().x, 0.0f);
    EXPECT_LT(viewForward().y, 0.0f);
}

TEST_F(LookTest, YawReachingAFullTurnSnapsBackToZero) {
    // The drag adds 10 * 15 / 60 = 2.5 degrees, which takes 359.9 past the full turn. The yaw
    // becomes exactly 0 and does not keep the remaining 2.4.
    look().rotationXtemp = 359.9f;
    look().mouseDirection = {10.0f, 0.0f};
    look().onUpdate();
    EXPECT_EQ(look().rotationX, 0.0f);
    EXPECT_EQ(look().rotationXtemp, 0.0f);
}

TEST_F(LookTest, KickPitchesUpAndDecaysByATwentiethAFrame) {
    look().Stun(10.0f);
    look().mouseDirection = Vec2(0.0f);
    look().onUpdate();
    // The forward vector has length 1, so the arcsine of its height is the pitch actually seen,
    // kick included. With no drag, the whole 9.5 degrees come from the kick.
    const float pitchAfterOne = std::asin(viewForward().y) * kRadToDeg;
    EXPECT_NEAR(pitchAfterOne, 9.5f, 1e-3f);
    for (int i = 0; i < 8; ++i) look().onUpdate();
    // The first update and the eight in the loop make nine, so 10 * 0.95^9 = 6.3 remains.
    EXPECT_NEAR(look().stunY, 10.0f * std::pow(0.95f, 9.0f), 1e-4f);
    EXPECT_NEAR(look().stunY / 10.0f, 0.63f, 0.01f);
}

TEST_F(LookTest, WithoutNoiseTheViewNeverDrifts) {
    look().Noise = false;
    for (int i = 0; i < 120; ++i) look().onUpdate();
    EXPECT_EQ(look().noisedeltaX, 0.0f);
    EXPECT_EQ(look().noisedeltaY, 0.0f);
    EXPECT_EQ(look().rotationX, 0.0f);
    EXPECT_EQ(look().rotationY, 0.0f);
}

TEST_F(LookTest, HoldingBreathEasesTheSwayFactorOut) {
    look().Holdbreath(0.0f);
    look().onUpdate();
    // Each update closes a tenth of the gap to the requested 0, so the factor goes from 1 to 0.9
    // and then to 0.81.
    EXPECT_NEAR(look().breathHolderVal, 0.9f, 1e-6f);
    look().onUpdate();
    EXPECT_NEAR(look().breathHolderVal, 0.81f, 1e-6f);
}

TEST_F(LookTest, SwayShowsWhileNoiseIsOn) {
    look().Noise = true;
    float largest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        look().onUpdate();
        // Keeps the peak over all the updates, because the sway may be near zero at any single
        // one.
        largest = std::max(largest, std::abs(look().noisedeltaX) + std::abs(look().noisedeltaY));
    }
    EXPECT_GT(largest, 0.0f);
    EXPECT_LT(largest, 0.5f);
}

TEST_F(LookTest, MoveEasesShortInputsAndCutsLongOnes) {
    struct Case {
        Vec3 input;
        float expectedLength;
    };
    // An input of length 0.5 comes out squared as 0.25, and one of length 2 is cut to 1. The zero
    // row makes sure that standing still gives 0 and not an invalid number from dividing by the
    // length.
    const Case cases[] = {{{0.5f, 0.0f, 0.0f}, 0.25f}, {{0.0f, 0.0f, 2.0f}, 1.0f}, {{0.0f, 0.0f, 0.0f}, 0.0f}};
    auto* motor = player().getComponent<CharacterMotor>();
    for (const Case& c : cases) {
        look().Move(c.input);
        EXPECT_NEAR(glm::length(motor->inputMoveDirection), c.expectedLength, 1e-5f);
        // The controller keeps the input as it was given; only the motor gets the eased one.
        EXPECT_EQ(look().direction, c.input);
    }
}

TEST_F(LookTest, HideGunSwitchesTheWeaponViewCamera) {
    // Despite the method's name, false switches the weapon view off and true switches it on.
    look().HideGun(false);
    EXPECT_FALSE(look().GunView->enabled());
    look().HideGun(true);
    EXPECT_TRUE(look().GunView->enabled());
}

TEST_F(LookTest, StandingStillTheCameraSettlesAboveItsRest) {
    seconds(5.0);
    EXPECT_NEAR(camera().transform().localPosition().y, 0.6f + 0.3f, 1e-3f);
}

class AimTest : public RigFixture {};

TEST_F(AimTest, AimPointsTheViewCentreAtTheTargetsColliderCentre) {
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 colliderCentre;
    };
    // The rows cover a target in front, one that needs a turn of more than 90 degrees, and one
    // whose collider sits 1 m above its object, so the aim has to be at height 1.5 and not 0.5.
    const Case cases[] = {
        {"Ahead", {0.0f, 1.6f, 30.0f}, {0.0f, 0.0f, 0.0f}},
        {"Behind", {-5.0f, 3.0f, -20.0f}, {0.0f, 0.0f, 0.0f}},
        {"OffCentre", {12.0f, 0.5f, 18.0f}, {0.0f, 1.0f, 0.0f}},
    };
    load([&](Scene& scene) {
        for (const Case& c : cases)
            target(scene, c.name, c.position, Vec3(1.0f)).getComponent<BoxCollider>()->center = c.colliderCentre;
    });
    frames(1);
    for (const Case& c : cases) {
        look().aimViewAt(*engine.scene().find(c.name));
        const Vec3 eye = camera().transform().position();
        const Vec3 wanted = glm::normalize(c.position + c.colliderCentre - eye);
        EXPECT_GT(glm::dot(camera().transform().forward(), wanted), 0.99999f) << c.name;
        // The next frame keeps it there.
        frames(1);
        // The wanted direction was worked out before this frame, so the limit is a little looser
        // in case the eye has moved.
        EXPECT_GT(glm::dot(camera().transform().forward(), wanted), 0.9999f) << c.name;
    }
}

TEST_F(AimTest, AimAtAnObjectWithoutCollidersUsesItsPositionAndKeepsThePitchLimit) {
    load([](Scene& scene) {
        scene.createObject("Marker").transform().setPosition({0.0f, 1.6f, -10.0f});
        // Almost 500 m up and 1 m ahead, this object is nearly 90 degrees above the horizon, far
        // beyond the pitch limit of 60.
        scene.createObject("Sky").transform().setPosition({0.0f, 500.0f, 1.0f});
    });
    frames(1);
    look().aimViewAt(*engine.scene().find("Marker"));
    EXPECT_GT(glm::dot(camera().transform().forward(), Vec3(0.0f, 0.0f, -1.0f)), 0.9999f);
    look().aimViewAt(*engine.scene().find("Sky"));
    EXPECT_FLOAT_EQ(look().rotationY, 60.0f);
}

}  // namespace
}  // namespace tl::testing

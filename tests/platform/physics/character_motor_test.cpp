// The character motor on a terrain: grounded test, walking speed with boost, jump height,
// and the velocity it reports.
#include <gtest/gtest.h>

#include "platform/physics/character_motor.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

constexpr float kFrame = 0.02f;

class CharacterMotorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& land = engine.scene().createObject("terrain");
        land.transform().setPosition({-100, 0, -100});
        // A ramp rising 1 in 10 along x from x = 0 on; flat before.
        std::vector<float> heights(101 * 101);
        for (int z = 0; z <= 100; ++z) {
            for (int x = 0; x <= 100; ++x) heights[static_cast<size_t>(z) * 101 + x] = x <= 50 ? 0.0f : (x - 50) * 0.2f;
        }
        land.addComponent<TerrainCollider>().setHeights(101, Vec2(200.0f), heights);
        rig = &engine.scene().createObject("rig");
        rig->transform().setPosition({-20, 3, 0});
        // The rig's own collider must not count as ground.
        rig->addComponent<SphereCollider>().radius = 0.6f;
        motor = &rig->addComponent<CharacterMotor>();
    }

    Engine engine;
    SceneObject* rig = nullptr;
    CharacterMotor* motor = nullptr;
};

TEST_F(CharacterMotorTest, FallsUntilGroundedThenStandsOnTheSurface) {
    EXPECT_FALSE(motor->grounded());
    engine.run(60, kFrame);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(rig->transform().position().y, 1.0f, 1e-4f);  // centre half the height above the ground
    EXPECT_NEAR(glm::length(motor->velocity()), 0.0f, 1e-4f);
}

TEST_F(CharacterMotorTest, WalksAtSpeedTimesBoostAndFollowsTheSlope) {
    engine.run(60, kFrame);
    struct Case {
        float boost;
        float input;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.0f, 1.0f}, Case{1.0f, 0.5f}}) {
        SCOPED_TRACE(c.boost * 10 + c.input);
        rig->transform().setPosition({-20, 1, 0});
        motor->speedBoost = c.boost;
        motor->inputMoveDirection = Vec3(0, 0, c.input);
        engine.run(50, kFrame);  // reaches full speed in well under a second
        EXPECT_NEAR(motor->velocity().z, motor->speed * c.boost * c.input, 1e-3f);
        motor->inputMoveDirection = Vec3(0);
        engine.run(50, kFrame);
        EXPECT_NEAR(glm::length(motor->velocity()), 0.0f, 1e-4f);
    }
    // Up the ramp: still grounded, standing on the rising surface.
    motor->speedBoost = 1.0f;
    rig->transform().setPosition({-5, 1, 0});
    motor->inputMoveDirection = axis::right;
    engine.run(150, kFrame);
    EXPECT_TRUE(motor->grounded());
    const Vec3 p = rig->transform().position();
    ASSERT_GT(p.x, 5.0f);
    EXPECT_NEAR(p.y, 1.0f + p.x * 0.1f, 0.01f);
    EXPECT_GT(motor->velocity().y, 0.0f);
}

TEST_F(CharacterMotorTest, JumpRisesToJumpHeightAndLands) {
    engine.run(60, kFrame);
    motor->jumpHeight = 1.5f;
    motor->inputJump = true;
    engine.frame(kFrame);
    motor->inputJump = false;
    EXPECT_FALSE(motor->grounded());
    float apex = 0.0f;
    for (int i = 0; i < 100; ++i) {
        engine.frame(kFrame);
        apex = std::max(apex, rig->transform().position().y);
    }
    EXPECT_NEAR(apex, 1.0f + 1.5f, 0.1f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(rig->transform().position().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace tl

// The practice range's damageable boar: it dies into its dead body, which drops and is pushed along the shot.
#include <gtest/gtest.h>

#include "core/level_counters.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/damage_zone.hpp"
#include "rig/target_damage.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl {
namespace {

// Loads the RigTest scene into a new engine and shoots its boar by calling ApplyDamage directly,
// so no gun or aiming takes part. Shared state is reset before and after a test because the score
// checked here lives outside the engine. The torso's position is read before the first hit and
// compared with the dead body's torso a second later.
constexpr float kFrame = 1.0f / 60.0f;

class PracticeRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        registerScenes(engine.scenes());
        ASSERT_TRUE(engine.loadSceneNow("RigTest"));
        engine.frame(kFrame);
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    Engine engine;
};

TEST_F(PracticeRangeTest, TheBoarTakesThreeHitsAndDropsAlongTheShot) {
    SceneObject* boar = engine.scene().find("RangeBoar");
    ASSERT_TRUE(boar);
    Status& status = *boar->getComponent<Status>();
    EXPECT_EQ(status.hp, 3);
    EXPECT_FALSE(engine.scene().findComponents<DamageZone>().empty());
    // Copied by value now, since the boar and its body are gone once the third hit lands.
    const Vec3 torsoAt = engine.scene().find("RangeBoar/body")->transform().position();

    const Vec3 shot{0.0f, 0.0f, 1.0f};
    status.ApplyDamage(1, shot * 100.0f);
    status.ApplyDamage(1, shot * 100.0f);
    // Two hits of 1 leave 1 of the 3 hp, so the boar must outlast this frame.
    frames(1);
    ASSERT_TRUE(engine.scene().find("RangeBoar"));
    status.ApplyDamage(1, shot * 100.0f);
    frames(1);
    // From here on boar and status refer to a removed object and must not be used.
    EXPECT_EQ(engine.scene().find("RangeBoar"), nullptr);
    EXPECT_EQ(GUI_ScoreState::score, 1);
    SceneObject* torso = engine.scene().find("RangeBoarDeadBody/body");
    ASSERT_TRUE(torso);
    ASSERT_TRUE(torso->getComponent<RigidBody>());
    frames(60);
    const Vec3 moved = torso->transform().position() - torsoAt;
    EXPECT_LT(moved.y, -0.2f) << "the legs gave way: the body lies on the ground";
    EXPECT_GT(moved.y, -0.5f) << "and not under it";
    EXPECT_GT(moved.z, 0.05f) << "pushed along the shot";
    EXPECT_NEAR(moved.x, 0.0f, 0.05f);
}

}  // namespace
}  // namespace tl

// BulletHit and Bulletdestroy: a round that touches them is taken; nothing else a round meets is touched.
#include "platform/physics/physics_system.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/bullet_layers.hpp"
#include "rig/bullet_sink.hpp"
#include "rig/bullet_trap.hpp"
#include "rig/rig_fixture.hpp"

namespace tl::testing {
namespace {

class BulletTrapTest : public RigFixture {
protected:
    /// The range with the round's collider on the template and `pieces`.
    void range(std::function<void(Scene&)> pieces) {
        engine.prefs().setInt("Gun", 3);
        load([pieces](Scene& scene) {
            setRoundLayers(scene.context().service<PhysicsSystem>());
            giveRoundACollider(*scene.findIncludingInactive("Bullet"));
            pieces(scene);
        });
        seconds(0.5);
    }
    static SceneObject& catcher(Scene& scene, const char* name, const Vec3& at) {
        SceneObject& piece = target(scene, name, at, {4.0f, 4.0f, 0.5f});
        piece.setLayer(kCatcherLayer);
        return piece;
    }
    void fireAt(const char* name) {
        look().aimViewAt(*engine.scene().find(name));
        holder().Shoot();
    }
};

TEST_F(BulletTrapTest, BulletHitTakesARoundThatTouchesItAndSaysSo) {
    range([](Scene& scene) { catcher(scene, "Trap", {0.0f, 1.6f, 30.0f}).addComponent<BulletHit>(); });
    EXPECT_FALSE(BulletHitState::hitbullet);
    fireAt("Trap");
    frames(2);
    EXPECT_EQ(bulletsInFlight(), 1);
    seconds(0.5);
    EXPECT_TRUE(BulletHitState::hitbullet);
    EXPECT_EQ(bulletsInFlight(), 0);
    // Bullet rays look through the catchers' layer: no miss was counted.
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
}

TEST_F(BulletTrapTest, BulletdestroyTakesARoundThatTouchesIt) {
    range([](Scene& scene) { catcher(scene, "Sink", {0.0f, 1.6f, 30.0f}).addComponent<Bulletdestroy>(); });
    fireAt("Sink");
    frames(2);
    EXPECT_EQ(bulletsInFlight(), 1);
    seconds(0.5);
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_FALSE(BulletHitState::hitbullet);
}

TEST_F(BulletTrapTest, TheRoundsColliderTouchesNothingButTheCatchers) {
    // A trap on a layer the round's rays cannot see, and a "Player" body the round starts inside:
    // the round flies through both untouched and on to the stag.
    range([](Scene& scene) {
        SceneObject& hidden = target(scene, "Hidden", {0.0f, 1.6f, 12.0f}, {4.0f, 4.0f, 0.5f});
        hidden.setLayer(2);
        hidden.addComponent<BulletHit>();
        SceneObject& body = target(scene, "Body", {0.0f, 1.5f, 0.5f}, {1.0f, 1.5f, 3.0f});
        body.setTag("Player");
        auto& held = body.addComponent<RigidBody>();
        held.useGravity = false;
        target(scene, "Stag", {0.0f, 1.6f, 40.0f}, Vec3(1.0f)).addComponent<Hit_Body>();
    });
    const Vec3 bodyAt = engine.scene().find("Body")->transform().position();
    fireAt("Stag");
    seconds(1.0);
    EXPECT_FALSE(BulletHitState::hitbullet);
    EXPECT_TRUE(Hit_BodyState::hitbody);
    EXPECT_EQ(engine.scene().find("Body")->transform().position(), bodyAt) << "the round pushed the player";
}

}  // namespace
}  // namespace tl::testing

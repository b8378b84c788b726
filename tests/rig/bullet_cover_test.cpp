// What a round passes through: soft cover lets it reach a zone behind, solid cover ends it.
#include <string>

#include "platform/physics/sphere_collider.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/rig_fixture.hpp"

namespace tl::testing {
namespace {

// Fires real rounds through cover placed in front of a stag and checks whether the zone behind is
// reached. The table varies the cover's stopsBullets and isTrigger settings and expects either a
// hit on the stag or one counted miss. A separate test lets a round look ahead through leaves and
// checks what it has seen before it arrives. The results come from state shared between objects,
// such as the hit flag and the miss count, so they are read only after the frames have run.
struct CoverCase {
    const char* name;
    bool stopsBullets;
    bool trigger;
    bool stagHit;
    int misses;
};

class BulletCoverTest : public RigFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(BulletCoverTest, AZoneBehindCoverIsHitOnlyWhenTheCoverLetsTheRoundThrough) {
    const CoverCase c = GetParam();
    engine.prefs().setInt("Gun", 3);
    load([c](Scene& scene) {
        // The cover fills 11.5 to 12.5 m on the line of fire and the stag begins at 15.5 m, so the
        // round has to deal with the cover first.
        SceneObject& cover = target(scene, "Cover", {0.0f, 1.6f, 12.0f}, {3.0f, 3.0f, 1.0f});
        auto* collider = cover.getComponent<BoxCollider>();
        collider->stopsBullets = c.stopsBullets;
        // A trigger lets the round through even when stopsBullets is set, as the Trigger case
        // shows.
        collider->isTrigger = c.trigger;
        target(scene, "Stag", {0.0f, 1.6f, 16.0f}, Vec3(1.0f)).addComponent<Hit_Body>();
    });
    seconds(0.5);
    look().aimViewAt(*engine.scene().find("Stag"));
    holder().Shoot();
    seconds(1.0);
    EXPECT_EQ(Hit_BodyState::hitbody, c.stagHit);
    // Solid cover counts as a miss, while cover that was passed through must not add one.
    EXPECT_EQ(FPSInputControllerState::firecount, c.misses);
    EXPECT_EQ(bulletsInFlight(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cover, BulletCoverTest,
                         ::testing::Values(CoverCase{"Bush", false, false, true, 0},
                                           CoverCase{"Rock", true, false, false, 1},
                                           CoverCase{"Trigger", true, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class SoftCoverTest : public RigFixture {};

TEST_F(SoftCoverTest, TheLookAheadSeesTheZoneBehindLeaves) {
    engine.prefs().setInt("Gun", 3);
    load([](Scene& scene) {
        SceneObject& crown = scene.createObject("Crown");
        crown.transform().setPosition({0.0f, 1.6f, 20.0f});
        // The sphere reaches from 18 to 22 m and lies wholly between the hunter and the stag.
        auto& leaves = crown.addComponent<SphereCollider>();
        leaves.radius = 2.0f;
        leaves.stopsBullets = false;
        target(scene, "Stag", {0.0f, 1.6f, 45.0f}, Vec3(1.0f)).addComponent<Hit_Body>();
        // Only the look-ahead can find the stag: the long detection reaches nothing.
        scene.findIncludingInactive("Bullet")->getComponent<AS_Bullet>()->FirstRaylength = 1.0f;
    });
    seconds(0.5);
    engine.prefs().setInt("Gun", 0);  // the rifle is out; the round keeps the template's reach
    look().aimViewAt(*engine.scene().find("Stag"));
    holder().Shoot();
    frames(2);  // the gun fires in its update; the round looks ahead from its first frame on
    int rounds = 0;
    for (const auto& object : engine.scene().objects()) {
        // The scene also holds the inactive template under the same name, and perhaps rounds
        // awaiting removal; neither is the round in flight.
        if (object->name() != "Bullet" || !object->activeSelf() || object->destroyPending()) continue;
        ++rounds;
        // The round is still at least 19 m short of the stag, so it can know of it only by looking
        // ahead.
        EXPECT_LT(object->transform().position().z, 25.0f);
        const AS_Bullet& round = *object->getComponent<AS_Bullet>();
        EXPECT_TRUE(round.cameraLook);
        ASSERT_TRUE(round.targetLookat);
        EXPECT_EQ(round.targetLookat->name(), "Stag");
    }
    // Without this count the test would pass even if the loop had found no round to check.
    EXPECT_EQ(rounds, 1);
    EXPECT_FALSE(Hit_BodyState::hitbody);
    seconds(1.0);
    EXPECT_TRUE(Hit_BodyState::hitbody);
}

}  // namespace
}  // namespace tl::testing

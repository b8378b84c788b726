// Bullet flight: hit zones and their flags, misses, pushes, what the rays skip, ballistics by weapon.
#include <string>
#include <vector>

#include "platform/physics/physics_system.hpp"
#include "platform/physics/ray_hit.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"
#include "rig/sound_hit_zone.hpp"
#include "rig/rig_fixture.hpp"

namespace tl::testing {
namespace {

// Fires real rounds at boxes placed on a range and judges them by the static state they leave
// behind: the head and body flags, the name of the body struck, and the count of misses. Most
// tests build their targets through one helper, then aim, shoot and let the clock run through
// another, since a result can be read only after the round has flown. The weapon table is checked
// apart from this, on a bullet with no engine around it.
class BulletTest : public RigFixture {
protected:
    /// Loads the range with `targets`, takes rifle 3 out and lets the raise finish.
    void range(std::function<void(Scene&)> targets) {
        // Written before the load, so that anything reading the preference while the scene starts
        // already finds rifle 3.
        engine.prefs().setInt("Gun", 3);
        load(std::move(targets));
        seconds(0.5);
    }
    /// Aims at `name` and fires, then lets the bullet fly for `flight` seconds.
    void fireAt(const char* name, double flight = 1.0) {
        look().aimViewAt(*engine.scene().find(name));
        // A failure here leaves only this helper. The calling test carries on and its own
        // expectations fail as well.
        ASSERT_TRUE(holder().CurrentGun);
        holder().Shoot();
        seconds(flight);
    }
    // Builds a bare stand with the head as its child, so the collider and the zone sit on the
    // child. Tests aim at "Box" but must read the flags from "BoxHead".
    static Hit_Head& headOn(Scene& scene, const char* name, const Vec3& at) {
        SceneObject& stand = scene.createObject(name);
        stand.transform().setPosition(at);
        SceneObject& head = scene.createObject(std::string(name) + "Head", &stand.transform());
        head.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
        // A cube of side 0.5 has its front face 0.25 before its centre, which is where the head
        // shot test expects the impact on z.
        head.addComponent<BoxCollider>().size = Vec3(0.5f);
        return head.addComponent<Hit_Head>();
    }
    Hit_Head& head(const char* name) { return *engine.scene().find(name)->getComponent<Hit_Head>(); }
};

TEST_F(BulletTest, AHeadShotRaisesTheHeadFlagAndNotTheBodyFlag) {
    range([](Scene& scene) { headOn(scene, "Box", {3.0f, 1.0f, 25.0f}); });
    fireAt("Box");
    Hit_Head& zone = head("BoxHead");
    EXPECT_TRUE(zone.headshoot);
    EXPECT_EQ(zone.headname, "BoxHead");
    EXPECT_TRUE(Hit_HeadState::hithead);
    EXPECT_FALSE(Hit_BodyState::hitbody);
    EXPECT_EQ(Hit_BodyState::name, "");
    // A round that meets a zone must not count as a miss as well.
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
    EXPECT_EQ(bulletsInFlight(), 0);
    // The round stopped where it met the zone, and the zone knows where.
    EXPECT_NEAR(zone.PositionFocusOffset.z, -0.25f, 1e-3f);
}

TEST_F(BulletTest, ABodyShotNamesTheObjectHit) {
    range([](Scene& scene) { target(scene, "Stag", {-4.0f, 1.0f, 30.0f}, Vec3(1.0f)).addComponent<Hit_Body>(); });
    fireAt("Stag");
    auto* body = engine.scene().find("Stag")->getComponent<Hit_Body>();
    EXPECT_TRUE(body->bodyshoot);
    EXPECT_TRUE(Hit_BodyState::hitbody);
    EXPECT_EQ(Hit_BodyState::name, "Stag");
    EXPECT_FALSE(Hit_HeadState::hithead);
}

TEST_F(BulletTest, AMissOnAnObjectWithoutAZoneCountsOnce) {
    // The box has a collider but no hit zone, so the round is stopped and counted without raising
    // either flag.
    range([](Scene& scene) { target(scene, "Rock", {0.0f, 1.0f, 15.0f}, Vec3(2.0f)); });
    fireAt("Rock");
    EXPECT_EQ(FPSInputControllerState::firecount, 1);
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_FALSE(Hit_BodyState::hitbody);
    EXPECT_FALSE(Hit_HeadState::hithead);
}

TEST_F(BulletTest, TheGroundCountsAsAMissAndFinishesTheBullet) {
    range({});
    look().rotationYtemp = -30.0f;
    // The tilt is only a value on the look component until a frame has run. Shooting before that
    // would use the old view.
    frames(1);
    holder().Shoot();
    seconds(1.0);
    EXPECT_EQ(FPSInputControllerState::firecount, 1);
    EXPECT_EQ(bulletsInFlight(), 0);
}

TEST_F(BulletTest, ARigidBodyHitIsPushedAlongTheBulletsFlight) {
    range([](Scene& scene) {
        SceneObject& crate = target(scene, "Crate", {6.0f, 0.5f, 18.0f}, Vec3(1.0f));
        crate.addComponent<RigidBody>().mass = 2.0f;
    });
    const Vec3 start = engine.scene().find("Crate")->transform().position();
    look().aimViewAt(*engine.scene().find("Crate"));
    // Taken before the shot, so nothing the shot does to the view can enter the comparison.
    const Vec3 flight = camera().transform().forward();
    holder().Shoot();
    seconds(0.5);
    const Vec3 moved = engine.scene().find("Crate")->transform().position() - start;
    // Height is dropped because the round flies at a slope while only the push along the ground is
    // compared.
    const Vec3 level = glm::normalize(Vec3(flight.x, 0.0f, flight.z));
    EXPECT_GT(glm::dot(moved, level), 0.05f);
    // The second vector is the flight direction turned a quarter turn on the ground, so this
    // measures sideways drift. A crate pushed 0.4 forward may stray less than 0.1. The line before
    // must hold too, since the bound means something only for a forward push.
    EXPECT_LT(std::abs(glm::dot(moved, Vec3(level.z, 0.0f, -level.x))), 0.25f * glm::dot(moved, level));
    EXPECT_EQ(FPSInputControllerState::firecount, 1);  // no zone: still a miss
}

TEST_F(BulletTest, BodyAndHeadZonesOnOneRayAreBothHit) {
    range([](Scene& scene) {
        // Both boxes are centred at height 1.6. This one ends at z 10.25 and the next begins at
        // 10.75, so they are separate objects in line.
        target(scene, "Neck", {0.0f, 1.6f, 10.0f}, Vec3(0.5f)).addComponent<Hit_Body>();
        target(scene, "Skull", {0.0f, 1.6f, 11.0f}, Vec3(0.5f)).addComponent<Hit_Head>();
    });
    fireAt("Neck");
    EXPECT_TRUE(engine.scene().find("Neck")->getComponent<Hit_Body>()->bodyshoot);
    EXPECT_TRUE(engine.scene().find("Skull")->getComponent<Hit_Head>()->headshoot);
}

TEST_F(BulletTest, WhatLiesBehindAStruckAnimalIsNotAMiss) {
    range([](Scene& scene) {
        target(scene, "Stag", {0.0f, 1.6f, 10.0f}, Vec3(1.0f)).addComponent<Hit_Body>();
        target(scene, "Tree", {0.0f, 1.6f, 14.0f}, Vec3(1.0f));
    });
    look().aimViewAt(*engine.scene().find("Stag"));
    // The tree stands on the round's own hit ray, behind the stag, so the round's one cast meets both.
    const Transform& view = camera().transform();
    // The length comes from the bullet object itself, found even if inactive, so the check below
    // follows any change to that setting.
    const float reach = engine.scene().findIncludingInactive("Bullet")->getComponent<AS_Bullet>()->BulletRaylength;
    std::vector<std::string> onTheRay;
    // Repeats the round's cast by hand, starting at the near plane and leaving out the same
    // layers.
    for (const RayHit& hit : engine.system<PhysicsSystem>().rayCastAll(
             view.position() + view.forward() * camera().nearClip, view.forward(), reach, AS_Bullet::ignoreWalkThru)) {
        if (hit.object) onTheRay.push_back(hit.object->name());
    }
    // Proves the set-up before the shot. If the tree were out of reach, a miss count of zero would
    // say nothing about how objects behind an animal are treated.
    ASSERT_EQ(onTheRay, (std::vector<std::string>{"Stag", "Tree"}));

    holder().Shoot();
    seconds(1.0);
    EXPECT_TRUE(Hit_BodyState::hitbody);
    // The tree has no zone and would count as a miss if struck alone. Behind a body hit it must
    // not.
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
}

TEST_F(BulletTest, NothingBehindAWallIsHitByTheSameRound) {
    range([](Scene& scene) {
        target(scene, "Wall", {0.0f, 1.6f, 20.0f}, {4.0f, 4.0f, 0.5f});
        target(scene, "Stag", {0.0f, 1.6f, 25.0f}, Vec3(1.0f)).addComponent<Hit_Body>();
    });
    // Two seconds instead of the usual one, so a round that wrongly got through the wall would
    // have time to reach the stag.
    fireAt("Wall", 2.0);
    EXPECT_FALSE(Hit_BodyState::hitbody);
    EXPECT_EQ(FPSInputControllerState::firecount, 1);
}

TEST_F(BulletTest, PlayersAndOtherBulletsNeverStopABullet) {
    range([](Scene& scene) {
        // Neither this box nor the next has a zone, so if a round stopped at one of them the miss
        // count would rise and the stag would stay unhit.
        target(scene, "Buddy", {0.0f, 1.6f, 10.0f}, Vec3(1.0f)).setTag("Player");
        target(scene, "Shell", {0.0f, 1.6f, 14.0f}, Vec3(1.0f)).setTag("Bullet");
        target(scene, "Stag", {0.0f, 1.6f, 30.0f}, Vec3(1.0f)).addComponent<Hit_Body>();
    });
    fireAt("Stag");
    EXPECT_TRUE(Hit_BodyState::hitbody);
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
}

TEST_F(BulletTest, LayersTheBulletLooksThroughAreSkipped) {
    range([](Scene& scene) {
        for (int layer : {2, 4, 26, 27, 29}) {
            SceneObject& glass =
                target(scene, "Glass" + std::to_string(layer), {0.0f, 1.6f, 6.0f + layer * 0.1f}, {3.0f, 3.0f, 0.05f});
            glass.setLayer(layer);
        }
        target(scene, "Stag", {0.0f, 1.6f, 30.0f}, Vec3(1.0f)).addComponent<Hit_Body>();
    });
    fireAt("Stag");
    EXPECT_TRUE(Hit_BodyState::hitbody);
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
}

TEST_F(BulletTest, APassThroughRoundHitsEachObjectOnce) {
    range([](Scene& scene) {
        target(scene, "Fence", {0.0f, 1.6f, 12.0f}, {3.0f, 3.0f, 0.2f});
        target(scene, "Stag", {0.0f, 1.6f, 60.0f}, Vec3(1.0f)).addComponent<Hit_Body>();
    });
    // Changed before the shot on the object that rounds are copied from, so the fired round
    // carries the setting from its start.
    engine.scene().findIncludingInactive("Bullet")->getComponent<AS_Bullet>()->DestroyWhenHit = false;
    fireAt("Stag", 1.5);
    // The fence lay on the creation ray and on later ones, but counts once; the round flew on.
    EXPECT_EQ(FPSInputControllerState::firecount, 1);
    EXPECT_TRUE(Hit_BodyState::hitbody);
}

TEST_F(BulletTest, ZoneHitSoundsFromAShortLivedObject) {
    range([](Scene& scene) {
        Hit_Head& zone = headOn(scene, "Box", {0.0f, 1.0f, 20.0f});
        auto clip = std::make_shared<AudioClip>();
        clip->name = "thud";
        // A hundred silent samples are enough: the test looks for the object that plays the clip,
        // not for what is heard.
        clip->samples.assign(100, 0.0f);
        zone.Sounds = {clip};
    });
    // A short flight, because the sound object has to be looked up while it still exists. After
    // the later wait of 3.1 s it must be gone, about 3.3 s after the shot.
    fireAt("Box", 0.2);
    SceneObject* sound = engine.scene().find("SoundHit");
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->getComponent<AudioSource>(), nullptr);
    seconds(3.1);
    EXPECT_EQ(engine.scene().find("SoundHit"), nullptr);
}

TEST_F(BulletTest, ANewBodyZoneClearsAnUnreadBodyHit) {
    range([](Scene& scene) { target(scene, "Stag", {0.0f, 1.6f, 20.0f}, Vec3(1.0f)).addComponent<Hit_Body>(); });
    fireAt("Stag");
    // Makes sure a hit is really pending. Otherwise the cleared state at the end would prove
    // nothing.
    ASSERT_EQ(Hit_BodyState::name, "Stag");
    engine.scene().createObject("Newcomer").addComponent<Hit_Body>();
    // The new zone clears the shared hit state in its own start-up, which needs a frame to run.
    frames(1);
    EXPECT_EQ(Hit_BodyState::name, "");
    EXPECT_FALSE(Hit_BodyState::hitbody);
}

TEST(Ballistics, EachWeaponHasItsOwnPushSpeedAndReach) {
    struct Case {
        int gun;
        int hitForce;
        float forceShoot;
        float firstRaylength;
    };
    // Weapon 8 and number 0 expect the same three values, 3000, 1500 and 2000. Weapon 6 shares the
    // last two but pushes with 500.
    const Case cases[] = {
        {1, 200, 300, 1000},  {2, 250, 400, 1200},  {3, 300, 500, 1400},   {4, 350, 800, 1500},   {5, 400, 1200, 1700},
        {6, 500, 1500, 2000}, {7, 650, 2000, 2500}, {8, 3000, 1500, 2000}, {0, 3000, 1500, 2000},
    };
    for (const Case& c : cases) {
        // A fresh bullet for each row, so no value can carry over from the weapon before.
        AS_Bullet bullet;
        bullet.applyBallistics(c.gun);
        EXPECT_EQ(bullet.HitForce, c.hitForce) << c.gun;
        EXPECT_EQ(bullet.ForceShoot, c.forceShoot) << c.gun;
        EXPECT_EQ(bullet.FirstRaylength, c.firstRaylength) << c.gun;
    }
}

TEST_F(BulletTest, SlowMotionShortensTheHitRay) {
    // A still bullet 1.5 units before a target: seen at full speed (20 units), and at a time
    // scale of 0.1 (2 units), but not at 0.01, where the ray is held at its shortest, 0.5.
    struct Case {
        float timeScale;
        bool hit;
    };
    for (const Case& c : {Case{1.0f, true}, Case{0.1f, true}, Case{0.01f, false}}) {
        // Runs the fixture's set-up again for each case, on top of the call GoogleTest makes
        // before the test.
        SetUp();
        // The new stag's body zone also clears the hit left by the case before. Without that the
        // last case, which expects no hit, would see the old flag.
        range([](Scene& scene) { target(scene, "Stag", {0.0f, 1.6f, 50.0f}, Vec3(1.0f)).addComponent<Hit_Body>(); });
        SceneObject& round = engine.scene().spawn(*engine.scene().findIncludingInactive("Bullet"), {0.0f, 1.6f, 20.0f},
                                                  identityRotation());
        // Set before the round's first frame, so it starts without speed and stays where the test
        // puts it.
        round.getComponent<AS_Bullet>()->ForceShoot = 0.0f;
        engine.prefs().setInt("Gun", 0);  // keeps the round's own still settings
        frames(1);
        // The first frame passed with the round 29.5 units short of the stag. From here the front
        // face, at z 49.5, is 1.5 away.
        round.transform().setPosition({0.0f, 1.6f, 48.0f});
        // Slowed only after the start frame, so the scale affects just the next cast. At 0.01 the
        // 20 units would shrink to 0.2, which the lower limit raises to 0.5, still short of 1.5.
        engine.time().timeScale = c.timeScale;
        frames(1);
        EXPECT_EQ(Hit_BodyState::hitbody, c.hit) << c.timeScale;
        // Back to full speed, so the next case does not load its range and raise the rifle in slow
        // motion.
        engine.time().timeScale = 1.0f;
    }
}

}  // namespace
}  // namespace tl::testing

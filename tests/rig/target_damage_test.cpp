// Target damage: hit points, death into a ragdoll, the pose copy, the push, the camera hand-over.
#include <string>

#include "core/level_counters.hpp"
#include "rig/action_camera.hpp"
#include "rig/damage_zone.hpp"
#include "rig/rig_fixture.hpp"
#include "rig/target_damage.hpp"

namespace tl::testing {
namespace {

// Damages a dummy target, by real rounds or by calling ApplyDamage, and checks what its death
// leaves in the scene and the score. The range method builds the living Dummy and an inactive
// DummyDead template; once hit points reach zero or less, the dummy goes and an active copy of the
// template takes over its pose and velocity. Bones are matched by name, so the names given in both
// hierarchies matter. Plain find passes over inactive objects, which is why dead() stays null
// until a copy exists.
constexpr float kDeadMass = 40.0f;

class TargetDamageTest : public RigFixture {
protected:
    /// A dummy straight ahead, `hp` hit points, with a "Root" bone the bullets meet and
    /// one dead-body template: "Root" (the body) with a "Head" and a "Plate" of its own.
    void range(int hp, bool withTemplate = true, std::function<void(Scene&)> more = {}) {
        engine.prefs().setInt("Gun", 3);
        load([=](Scene& scene) {
            SceneObject& dummy = scene.createObject("Dummy");
            dummy.transform().setPosition({0.0f, 0.0f, 25.0f});
            SceneObject& root = scene.createObject("Root", &dummy.transform());
            root.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
            root.addComponent<BoxCollider>().size = Vec3(1.0f);
            // The zone sits on the bone that bullets meet, while the hit points sit on the dummy;
            // this link carries the damage from one to the other.
            root.addComponent<DamageZone>().RootObject = &dummy;
            SceneObject& head = scene.createObject("Head", &root.transform());
            head.transform().setLocalPosition({0.0f, 0.8f, 0.0f});
            auto& status = dummy.addComponent<Status>();
            status.hp = hp;
            SceneObject& ragdoll = deadBody(scene);
            // Without it the template still stands in the scene, but the dummy does not know of
            // it; a test can hand it over later.
            if (withTemplate) status.deadbody = {&ragdoll};
            // Runs last, so a test's additions can look up the objects built above.
            if (more) more(scene);
        });
        seconds(0.5);
    }
    static SceneObject& deadBody(Scene& scene) {
        SceneObject& top = scene.createObject("DummyDead");
        SceneObject& root = scene.createObject("Root", &top.transform());
        // These offsets differ from the living target's (0.5 against 1.6 here, 0.4 against 0.8 for
        // the head), so a pose that was not copied would show.
        root.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
        auto& body = root.addComponent<RigidBody>();
        body.mass = kDeadMass;
        // Gravity would mix a fall into the motion that the tests put down to the push.
        body.useGravity = false;
        root.addComponent<BoxCollider>().size = Vec3(0.8f);
        SceneObject& head = scene.createObject("Head", &root.transform());
        head.transform().setLocalPosition({0.0f, 0.4f, 0.0f});
        SceneObject& plate = scene.createObject("Plate", &root.transform());
        plate.transform().setLocalPosition({0.3f, -0.2f, 0.1f});
        top.setActive(false);
        return top;
    }

    SceneObject* dummy() { return engine.scene().find("Dummy"); }
    Status& status() { return *dummy()->getComponent<Status>(); }
    SceneObject* dead() { return engine.scene().find("DummyDead"); }
    // Needs a living dummy to aim at. The 1.5 s let the round land and the rifle get ready, so
    // calls can follow one another.
    void shoot() {
        look().aimViewAt(*engine.scene().find("Dummy/Root"));
        holder().Shoot();
        seconds(1.5);
    }
};

TEST_F(TargetDamageTest, ThreeHitPointsSurviveTwoHitsOfOneAndFallOnTheThird) {
    range(3);
    // Taken while the dummy still stands, since its bone is gone once the third round has hit.
    const Vec3 flight = glm::normalize(engine.scene().find("Dummy/Root")->transform().position() -
                                       camera().transform().position());
    shoot();
    shoot();
    ASSERT_TRUE(dummy());
    EXPECT_EQ(status().hp, 1);
    EXPECT_EQ(dead(), nullptr);
    EXPECT_EQ(GUI_ScoreState::score, 0);

    look().aimViewAt(*engine.scene().find("Dummy/Root"));
    holder().Shoot();
    // Far shorter than the wait in shoot(), so the new body is caught while it still moves and
    // before its time runs out.
    frames(20);
    EXPECT_EQ(dummy(), nullptr);
    ASSERT_TRUE(dead());
    EXPECT_EQ(GUI_ScoreState::score, 1);
    SceneObject& root = *engine.scene().find("DummyDead/Root");
    const Vec3 start = root.transform().position();
    frames(30);
    const Vec3 moved = root.transform().position() - start;
    // Pushed along the round's flight, not across it.
    EXPECT_GT(glm::dot(moved, flight), 0.5f * glm::length(moved));
    EXPECT_GT(glm::length(moved), 0.05f);
}

struct DamageCase {
    int hp;
    int damage;
    bool dies;
};

TEST_F(TargetDamageTest, DamageOfTheRemainingHitPointsOrMoreKills) {
    // Zero is already dead: 3 - 3 = 0 kills, 3 - 2 = 1 does not, and 1 - 5 = -4 kills as well. A
    // target with 0 hit points stands until damage is applied, and then even 0 damage brings it
    // down.
    for (const DamageCase c : {DamageCase{3, 3, true}, DamageCase{3, 2, false}, DamageCase{1, 5, true},
                               DamageCase{100, 99, false}, DamageCase{0, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << "hp " << c.hp << ", damage " << c.damage);
        // The cases share one fixture object, so each starts afresh by hand; a kill carried over
        // would spoil the expected score of 0 or 1.
        SetUp();
        range(c.hp);
        // The last argument is an index into deadbody, and 0 is the only entry here.
        status().ApplyDamage(c.damage, Vec3(0.0f), 0);
        frames(1);
        EXPECT_EQ(dummy() == nullptr, c.dies);
        EXPECT_EQ(dead() != nullptr, c.dies);
        EXPECT_EQ(GUI_ScoreState::score, c.dies ? 1 : 0);
    }
}

TEST_F(TargetDamageTest, TheDeadBodyTakesThePoseBoneByBoneAndKeepsItsOwnWhereNamesDiffer) {
    range(1);
    SceneObject& root = *engine.scene().find("Dummy/Root");
    root.transform().setRotation(euler(0.0f, 30.0f, 80.0f));
    engine.scene().find("Dummy/Root/Head")->transform().setLocalPosition({0.2f, 0.9f, -0.1f});
    const Vec3 rootAt = root.transform().position();
    const Vec3 headAt = engine.scene().find("Dummy/Root/Head")->transform().position();

    status().ApplyDamage(1, Vec3(0.0f), 0);
    // The body exists as soon as ApplyDamage returns. No frame has run yet, so `root` can still be
    // read and physics has not moved the copy.
    SceneObject& body = *dead();
    const Transform& deadRoot = engine.scene().find("DummyDead/Root")->transform();
    EXPECT_NEAR(glm::distance(deadRoot.position(), rootAt), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(glm::abs(glm::dot(deadRoot.rotation(), root.transform().rotation())), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(body.transform().find("Root/Head")->position(), headAt), 0.0f, 1e-4f);
    // No "Plate" on the living target: it stays where the template put it on its bone.
    const Vec3 plate = body.transform().find("Root/Plate")->localPosition();
    EXPECT_NEAR(glm::distance(plate, Vec3(0.3f, -0.2f, 0.1f)), 0.0f, 1e-5f);
}

TEST_F(TargetDamageTest, TheImpulseGoesOnceToTheRootAfterItsVelocityWasCopied) {
    range(1, true, [](Scene& scene) {
        // Two objects are called "Root" by now. The body has to land on the dummy's bone, which
        // the assertions after range confirm.
        auto& moving = scene.findIncludingInactive("Root")->addComponent<RigidBody>();
        moving.useGravity = false;
        moving.isKinematic = false;
    });
    ASSERT_TRUE(engine.scene().find("Dummy/Root"));
    ASSERT_TRUE(engine.scene().find("Dummy/Root")->getComponent<RigidBody>());
    engine.scene().find("Dummy/Root")->getComponent<RigidBody>()->setVelocity({1.0f, 0.0f, 0.0f});
    const Vec3 push{0.0f, 0.0f, 80.0f};
    Status& target = status();
    target.ApplyDamage(1, push, 0);
    ASSERT_TRUE(engine.scene().find("DummyDead/Root"));
    const RigidBody& body = *engine.scene().find("DummyDead/Root")->getComponent<RigidBody>();
    // The push adds 80 / 40 = 2 along z, giving (1, 0, 2). Applied twice it would give (1, 0, 4),
    // and copying the velocity after the push would wipe it out.
    const Vec3 expected = Vec3(1.0f, 0.0f, 0.0f) + push / kDeadMass;
    EXPECT_NEAR(glm::distance(body.velocity(), expected), 0.0f, 1e-4f);
    EXPECT_EQ(target.velositydamage, push);
}

TEST_F(TargetDamageTest, WithoutTemplatesNothingHappensAndTheNextDamageTriesAgain) {
    range(2, false);
    status().ApplyDamage(5, Vec3(0.0f));
    frames(2);
    ASSERT_TRUE(dummy());
    // Hit points are not held at zero: 2 - 5 = -3, and the next call takes them to -4. Being below
    // zero does not stop a later call from killing.
    EXPECT_EQ(status().hp, -3);
    EXPECT_EQ(GUI_ScoreState::score, 0);

    status().deadbody = {engine.scene().findIncludingInactive("DummyDead")};
    status().ApplyDamage(1, Vec3(0.0f), 1);  // outside the one template
    frames(1);
    ASSERT_TRUE(dummy());
    EXPECT_EQ(status().hp, -4);

    status().ApplyDamage(1, Vec3(0.0f));
    frames(1);
    EXPECT_EQ(dummy(), nullptr);
    EXPECT_TRUE(dead());
    EXPECT_EQ(GUI_ScoreState::score, 1);
}

TEST_F(TargetDamageTest, ARoundThroughTwoOfItsZonesKillsItOnce) {
    // Two zones on one ray each pass their damage on in the same frame.
    range(1);
    Status& target = status();
    // No frame runs between the two calls, so the second reaches a target that is already dead but
    // not yet removed.
    target.ApplyDamage(1, Vec3(0.0f), 0);
    target.ApplyDamage(1, Vec3(0.0f), 0);
    frames(1);
    EXPECT_EQ(GUI_ScoreState::score, 1);
    int bodies = 0;
    for (const auto& object : engine.scene().objects()) {
        // The template has the same name and is in the list too; only its inactive state keeps it
        // out of the count.
        if (object->name() == "DummyDead" && object->activeSelf()) ++bodies;
    }
    EXPECT_EQ(bodies, 1);

    // The same through a real round meeting a second zone just behind the first.
    SetUp();
    range(1, true, [](Scene& scene) {
        SceneObject& second = scene.createObject("Back", &scene.findIncludingInactive("Root")->transform());
        // The first box spans z 24.5 to 25.5 and this one 25.6 to 26.2, so one straight round can
        // meet both, 0.1 apart.
        second.transform().setLocalPosition({0.0f, 0.0f, 0.9f});
        second.addComponent<BoxCollider>().size = Vec3(0.6f);
        second.addComponent<DamageZone>().RootObject = scene.findIncludingInactive("Dummy");
    });
    shoot();
    EXPECT_EQ(GUI_ScoreState::score, 1);
}

TEST_F(TargetDamageTest, TheDeadBodyIsGoneAfterFiveSeconds) {
    range(1);
    status().ApplyDamage(1, Vec3(0.0f), 0);
    seconds(4.9);
    EXPECT_TRUE(dead());
    seconds(0.2);
    EXPECT_EQ(dead(), nullptr);
}

TEST_F(TargetDamageTest, TheBulletCameraFramesTheDeadBodyOrItsRootBone) {
    for (const bool following : {false, true}) {
        SCOPED_TRACE(following ? "following the target" : "following nothing");
        SetUp();
        range(1, true, [](Scene& scene) { scene.createObject("ActionCamera").addComponent<AS_ActionCamera>(); });
        AS_ActionCamera& camera = *engine.scene().findComponent<AS_ActionCamera>();
        if (following) camera.ObjectTargetRoot = dummy();
        status().ApplyDamage(1, Vec3(0.0f), 0);
        const SceneObject* framed = camera.ObjectTarget.get();
        ASSERT_TRUE(framed);
        // A camera that was following the dying target gets the bone, so it stays on the moving
        // part; one that followed nothing gets the top object.
        EXPECT_EQ(framed, following ? engine.scene().find("DummyDead/Root") : dead());
    }
}

TEST_F(TargetDamageTest, PlayGameAsksForTheSceneGame) {
    range(1);
    status().PlayGame();
    frames(1);
    EXPECT_EQ(engine.scene().name(), "Range");  // no such scene: logged, nothing loads
}

}  // namespace
}  // namespace tl::testing

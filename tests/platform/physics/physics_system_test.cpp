// The physics system inside the engine: components register and follow their objects
// (seen by the very next ray cast), bodies move their objects in the fixed step, and
// collision-begin arrives once per contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/engine.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Builds small scenes of collider and body components in a real engine, advances them in frames of
// one fixed step, and checks where objects end up, which collisions they receive and what ray
// casts report. Most checks change a transform, layer, flag or field and then cast straight away,
// because the system must notice the change by itself. A second group counts how many colliders
// are handed to the physics space again, so that work spent on objects that stayed still also
// fails a test. Expected distances follow from the shapes: a box of size 2 centred at z = 10 is
// entered at 9 by a ray from the origin.
constexpr float kFrame = 0.02f;  // one fixed step a frame

/// Records every collision-begin its object receives.
class CollisionProbe : public ComponentOf<CollisionProbe> {
public:
    std::vector<Collision> received;
    // Stores a copy, so a test can inspect the contact after the run that delivered it. The
    // vector's size doubles as the count of begin events.
    void onCollisionBegin(const Collision& c) override { received.push_back(c); }
};

class PhysicsSystemTest : public ::testing::Test {
protected:
    PhysicsSystem& world() { return engine.system<PhysicsSystem>(); }
    Scene& scene() { return engine.scene(); }

    // The box is 2 high and centred at y = -1, which puts its top face at y = 0. A ball of radius
    // 0.5 therefore comes to rest with its centre at 0.5, the height several tests expect.
    SceneObject& ground() {
        SceneObject& g = scene().createObject("ground");
        g.transform().setPosition({0, -1, 0});
        g.addComponent<BoxCollider>().size = {40, 2, 40};
        return g;
    }
    // Makes a dynamic sphere of radius 0.5. The returned reference stays owned by the scene, and
    // callers add probes to it before the first frame so that no early contact is missed.
    SceneObject& ball(const std::string& name, Vec3 at, float bounciness = 0.0f) {
        SceneObject& b = scene().createObject(name);
        b.transform().setPosition(at);
        auto& collider = b.addComponent<SphereCollider>();
        collider.radius = 0.5f;
        collider.bounciness = bounciness;
        b.addComponent<RigidBody>();
        return b;
    }

    Engine engine;
};

TEST_F(PhysicsSystemTest, CollisionBeginArrivesOncePerContactOnBothObjects) {
    SceneObject& g = ground();
    auto& groundProbe = g.addComponent<CollisionProbe>();
    SceneObject& b = ball("ball", {0, 3, 0});
    auto& ballProbe = b.addComponent<CollisionProbe>();
    // 200 frames of 0.02 s are 4 s. The ball drops 2.5 units before touching, which takes about
    // 0.7 s, so more than 3 s of resting contact follow in which a repeated begin event would be
    // counted.
    engine.run(200, kFrame);  // falls, lands, then rests for seconds

    ASSERT_EQ(ballProbe.received.size(), 1u);
    ASSERT_EQ(groundProbe.received.size(), 1u);
    const Collision& hit = ballProbe.received[0];
    EXPECT_EQ(hit.other.get(), &g);
    EXPECT_NEAR(glm::distance(hit.normal, axis::up), 0.0f, 1e-4f);  // from the ground towards the ball
    // Falling 2.5 units under 9.81 gives a speed of about sqrt(2 * 9.81 * 2.5) = 7, so the -5
    // bound leaves room for the step size while still showing that the speed was taken before the
    // contact stopped the ball.
    EXPECT_LT(hit.relativeVelocity.y, -5.0f);                          // the ball was falling onto it
    EXPECT_EQ(groundProbe.received[0].other.get(), &b);
    // The ground receives the same contact with the normal turned round: each receiver's normal
    // points from the other object towards itself.
    EXPECT_NEAR(glm::distance(groundProbe.received[0].normal, -axis::up), 0.0f, 1e-4f);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsSystemTest, EachBounceIsANewContact) {
    ground();
    SceneObject& b = ball("ball", {0, 3, 0}, 0.9f);
    auto& probe = b.addComponent<CollisionProbe>();
    // The first landing comes after about 0.7 s of these 3 s, which leaves time for the ball to
    // rise and land again. Only a lower bound is checked, since the exact number of bounces is not
    // the point.
    engine.run(150, kFrame);
    EXPECT_GE(probe.received.size(), 2u);
}

TEST_F(PhysicsSystemTest, TriggersAndDisabledReceiversGetNoCollisionBegin) {
    SceneObject& g = ground();
    // The large ground becomes a trigger before the first frame, so it holds up neither ball. The
    // second ball needs the small solid floor created below, whose top is also at y = 0.
    g.getComponent<BoxCollider>()->isTrigger = true;
    SceneObject& b = ball("ball", {0, 1, 0});
    auto& probe = b.addComponent<CollisionProbe>();
    SceneObject& other = ball("other", {5, 1, 0});
    auto& off = other.addComponent<CollisionProbe>();
    // Disabling the probe must silence only the callback. The ball still has to land on the small
    // floor, which the last height check confirms; without that check an empty list could simply
    // mean that no contact happened.
    off.setEnabled(false);
    SceneObject& floor2 = scene().createObject("floor2");
    floor2.transform().setPosition({5, -1, 0});
    floor2.addComponent<BoxCollider>().size = {2, 2, 2};
    engine.run(60, kFrame);
    EXPECT_TRUE(probe.received.empty());
    // In 1.2 s of free fall the ball drops about 7 units from y = 1, well past the trigger's
    // underside at -2, so being below -1 shows it was not held up.
    EXPECT_LT(b.transform().position().y, -1.0f);  // fell through the trigger
    EXPECT_TRUE(off.received.empty());
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsSystemTest, RayCastsFollowTransformsLayersAndEnabledFlags) {
    SceneObject& parent = scene().createObject("parent");
    SceneObject& child = scene().createObject("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 10});
    child.setLayer(4);
    auto& box = child.addComponent<BoxCollider>();
    box.size = {2, 2, 2};

    auto hit = world().rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &child);
    EXPECT_EQ(hit->collider.get(), &box);
    // Neither the child nor its parent carries a RigidBody, so the hit has a collider and an
    // object but an empty body reference.
    EXPECT_FALSE(hit->rigidBody);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-5f);

    // Moving and scaling the parent moves the collider, with no call to the world.
    parent.transform().setPosition({0, 0, 5});
    parent.transform().setLocalScale(Vec3(2.0f));
    hit = world().rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    // The parent's scale acts on the child's offset and on the box alike: the centre is at 5 + 2 *
    // 10 = 25 and the half size is 2, so the near face is at 23.
    EXPECT_NEAR(hit->distance, 5.0f + 20.0f - 2.0f, 1e-4f);

    // Layer 4 is the only layer with a collider here, so masking it out must leave the ray with
    // nothing to hit.
    EXPECT_FALSE(world().rayCast({0, 0, 0}, axis::forward, kUnlimited, ~layerBit(4)));
    // The component's enabled flag and the object's active flag are switched separately, each
    // followed by a cast with no frame in between. Switching back on must restore the collider,
    // not just leave it removed.
    box.setEnabled(false);
    EXPECT_FALSE(world().rayCast({0, 0, 0}, axis::forward));
    box.setEnabled(true);
    EXPECT_TRUE(world().rayCast({0, 0, 0}, axis::forward));
    child.setActive(false);
    EXPECT_FALSE(world().rayCast({0, 0, 0}, axis::forward));
    child.setActive(true);
    scene().destroy(child);
    engine.frame(kFrame);
    EXPECT_FALSE(world().rayCast({0, 0, 0}, axis::forward));
    // A missed ray could also come from a collider that is merely skipped. The count in the
    // underlying space shows that the destroyed object's collider was really taken out.
    EXPECT_EQ(world().space().colliderCount(), 0);
}

TEST_F(PhysicsSystemTest, RayHitNamesTheBodyOfACompoundAndAllHitsAreSorted) {
    SceneObject& body = scene().createObject("animal");
    body.transform().setPosition({0, 0, 20});
    auto& rb = body.addComponent<RigidBody>();
    // Kinematic, so the body stays put and the distances below depend only on the placement.
    rb.isKinematic = true;
    SceneObject& head = scene().createObject("head", &body.transform());
    head.transform().setLocalPosition({0, 0, -2});
    head.addComponent<SphereCollider>();
    // Direction 2 lays the capsule along z, the ray's own axis. Its tip is then 1 unit in front of
    // the centre at 20, which gives the expected 19.
    body.addComponent<CapsuleCollider>().direction = 2;
    const auto hits = world().rayCastAll({0, 0, 0}, axis::forward);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.get(), &head);
    EXPECT_EQ(hits[1].object.get(), &body);
    // The head has no body of its own; its collider belongs to the RigidBody on its parent, so
    // both hits must name the same body while still naming different objects.
    EXPECT_EQ(hits[0].rigidBody.get(), &rb);
    EXPECT_EQ(hits[1].rigidBody.get(), &rb);
    EXPECT_NEAR(hits[0].distance, 17.5f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 19.0f, 1e-5f);
}

TEST_F(PhysicsSystemTest, BodiesMoveTheirObjectsAndKinematicOnesFollowTheirTransform) {
    SceneObject& b = ball("ball", {0, 10, 0});
    auto& rb = *b.getComponent<RigidBody>();
    rb.addImpulse({2, 0, 0});  // mass 1: 2 units a second sideways
    engine.run(50, kFrame);    // one second
    EXPECT_NEAR(b.transform().position().x, 2.0f, 1e-4f);
    // One second of fall covers about 4.9 units, or slightly more when summed in fixed steps, so
    // the ball must be below 5.5.
    EXPECT_LT(b.transform().position().y, 10.0f - 4.5f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);

    // Made kinematic at run time (as a landed carcass is): it stays where it is put.
    rb.isKinematic = true;
    b.transform().setPosition({0, 3, 0});
    engine.run(10, kFrame);
    // Compared exactly: while the body is kinematic the object's transform is the source of its
    // pose, and ten steps must not disturb even the last bit.
    EXPECT_EQ(b.transform().position(), Vec3(0, 3, 0));

    // Teleporting a dynamic body is respected.
    rb.isKinematic = false;
    // With gravity off and the velocity cleared, nothing but the teleport can move the object. If
    // the body wrote its old pose back over the transform, the ball would leave (7, 7, 7).
    rb.useGravity = false;
    rb.setVelocity(Vec3(0));
    b.transform().setPosition({7, 7, 7});
    engine.run(2, kFrame);
    EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(7, 7, 7)), 0.0f, 1e-5f);
}

TEST_F(PhysicsSystemTest, BodyAddedAtRunTimeFallsWithItsExistingCollider) {
    ground();
    SceneObject& bird = scene().createObject("bird");
    bird.transform().setPosition({0, 4, 0});
    bird.addComponent<SphereCollider>();
    engine.run(5, kFrame);
    // A collider without a body is static, so five frames must leave the height exactly as set.
    EXPECT_EQ(bird.transform().position().y, 4.0f);
    auto& rb = bird.addComponent<RigidBody>();
    // The large mass must not change where the sphere comes to rest, so the height below is the
    // same 0.5 a light ball reaches.
    rb.mass = 5000.0f;
    engine.run(100, kFrame);
    EXPECT_NEAR(bird.transform().position().y, 0.5f, 0.01f);
    // The downward ray meets the sphere's top at y = 1 before the ground at 0. The hit must name
    // the new body, although the collider was registered before that body existed.
    EXPECT_EQ(world().rayCast({0, 10, 0}, -axis::up)->rigidBody.get(), &rb);
}

TEST_F(PhysicsSystemTest, SpawnedCopiesRegisterOnTheirOwn) {
    SceneObject& original = scene().createObject("template");
    // Deactivated before its components are added, so the template itself must not be in the
    // physics world. The cast below passes through its position and has to miss.
    original.setActive(false);
    original.addComponent<SphereCollider>().radius = 1.0f;
    original.addComponent<RigidBody>().useGravity = false;
    EXPECT_FALSE(world().rayCast({0, 0, -10}, axis::forward));
    SceneObject& a = scene().spawn(original, {0, 0, 0}, identityRotation());
    SceneObject& b = scene().spawn(original, {0, 0, 5}, identityRotation());
    // No frame runs between spawning and casting, so the copies must already be registered here.
    // They are hit at their own positions, with the nearer one first.
    const auto hits = world().rayCastAll({0, 0, -10}, axis::forward);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.get(), &a);
    EXPECT_EQ(hits[1].object.get(), &b);
    // Distinct ids show that each copy made its own body and did not share or inherit the
    // template's.
    EXPECT_NE(a.getComponent<RigidBody>()->id(), b.getComponent<RigidBody>()->id());
}

TEST_F(PhysicsSystemTest, TerrainHeightIsRelativeToItsBase) {
    SceneObject& land = scene().createObject("terrain");
    land.transform().setPosition({-10, 50, -10});  // base at 50
    auto& terrain = land.addComponent<TerrainCollider>();
    // Three samples a side over 20 units put the grid points 10 apart. All three rows are 0, 2, 4,
    // so the height depends on x alone.
    terrain.setHeights(3, Vec2(20.0f), {0, 2, 4, 0, 2, 4, 0, 2, 4});
    ASSERT_EQ(world().activeTerrain(), &terrain);
    EXPECT_NEAR(terrain.sampleHeight({-10, 0, 0}), 0.0f, 1e-5f);
    // x = 5 is 15 units from the terrain's corner, or 1.5 cells, halfway between the samples 2 and
    // 4, which gives 3.
    EXPECT_NEAR(terrain.sampleHeight({5, 123, 3}), 3.0f, 1e-5f);  // y of the point does not matter
    EXPECT_EQ(terrain.baseHeight(), 50.0f);
    const auto down = world().rayCast({5, 100, 3}, -axis::up);
    ASSERT_TRUE(down);
    // The ray reports world height, so the base of 50 is added to the sampled 3.
    EXPECT_NEAR(down->point.y, 53.0f, 1e-4f);
    terrain.setEnabled(false);
    // Disabling the only terrain must clear the active one, so that no caller is handed a terrain
    // that is switched off.
    EXPECT_EQ(world().activeTerrain(), nullptr);
}

// Every kind of change a game makes between ray casts, each checked on the very next
// cast: the collider is hit where it is now and no longer where it was.
TEST_F(PhysicsSystemTest, EveryChangeIsSeenByTheVeryNextRayCast) {
    SceneObject& holder = scene().createObject("holder");
    SceneObject& target = scene().createObject("target", &holder.transform());
    target.transform().setLocalPosition({0, 0, 10});
    auto& box = target.addComponent<BoxCollider>();
    box.size = {2, 2, 2};
    SceneObject& other = scene().createObject("other");
    other.transform().setPosition({30, 0, 0});
    // Folds a miss and a hit on some other object into -1, so one number per step can tell whether
    // the target itself was found.
    auto hitsAt = [&](Vec3 from, Vec3 direction, LayerMask mask = kAllLayers) -> float {
        const auto hit = world().rayCast(from, direction, 100.0f, mask);
        return hit && hit->object.get() == &target ? hit->distance : -1.0f;
    };
    ASSERT_NEAR(hitsAt({0, 0, 0}, axis::forward), 9.0f, 1e-5f);
    EXPECT_NEAR(hitsAt({0, 0, 0}, axis::forward), 9.0f, 1e-5f);  // again, nothing changed

    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 from;
        LayerMask mask;
        float distance;  // along +z; -1: the target is not hit along this ray
    };
    // The steps build on each other, so their order matters. The target goes to (5, 0, 10), then
    // (5, 3, 10) with its parent. Doubling the scale puts it at (10, 3, 20) with a half size of 2,
    // hence 18. Turned by 45 degrees it shows an edge sqrt(2) times as far out as a face. After
    // the new parent moves 20 along z it is at z = 30, and the ray from z = 20 again enters at 9.
    const Step steps[] = {
        {"moved in the world", [&] { target.transform().setPosition({5, 0, 10}); }, {5, 0, 0}, kAllLayers, 9.0f},
        {"no longer at the old place", [] {}, {0, 0, 0}, kAllLayers, -1.0f},
        {"its parent moved", [&] { holder.transform().setPosition({0, 3, 0}); }, {5, 3, 0}, kAllLayers, 9.0f},
        {"its parent scaled", [&] { holder.transform().setLocalScale(Vec3(2.0f)); }, {10, 3, 0}, kAllLayers, 18.0f},
        {"turned", [&] { target.transform().setLocalRotation(angleAxis(45.0f, axis::up)); }, {10, 3, 0}, kAllLayers,
         20.0f - 2.0f * std::sqrt(2.0f)},
        {"scale undone", [&] { holder.transform().setLocalScale(Vec3(1.0f)); }, {5, 3, 0}, kAllLayers,
         10.0f - std::sqrt(2.0f)},
        {"turned back", [&] { target.transform().setLocalRotation(identityRotation()); }, {5, 3, 0}, kAllLayers, 9.0f},
        {"re-parented, keeping its place", [&] { target.transform().setParent(&other.transform()); }, {5, 3, 0},
         kAllLayers, 9.0f},
        {"its new parent moved", [&] { other.transform().setPosition({30, 0, 20}); }, {5, 3, 20}, kAllLayers, 9.0f},
        {"moved to a layer the mask leaves out", [&] { target.setLayer(6); }, {5, 3, 20}, ~layerBit(6), -1.0f},
        {"seen through that layer's mask", [] {}, {5, 3, 20}, layerBit(6), 9.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const float distance = hitsAt(step.from, axis::forward, step.mask);
        // Any negative expectation means the target must not be hit, so only the sign is compared.
        if (step.distance < 0.0f) {
            EXPECT_LT(distance, 0.0f);
        } else {
            EXPECT_NEAR(distance, step.distance, 1e-4f);
        }
    }
}

TEST_F(PhysicsSystemTest, CollidersAddedAndSetUpBetweenCastsAreSeenAsSetUp) {
    SceneObject& wall = scene().createObject("wall");
    wall.transform().setPosition({0, 0, 10});
    wall.addComponent<BoxCollider>().size = {2, 2, 2};
    ASSERT_NEAR(world().rayCast({0, 0, 0}, axis::forward)->distance, 9.0f, 1e-5f);

    // Added with nothing moving, its size set after it registered.
    SceneObject& post = scene().createObject("post");
    post.transform().setPosition({0, 0, 5});
    // Runs a frame so that the post's creation and placement are settled before the pose counter
    // is read.
    engine.frame(kFrame);
    const uint64_t before = scene().poseEpoch();
    auto& size = post.addComponent<BoxCollider>();
    size.size = {4, 4, 4};
    // Guards the premise of the test: adding a collider and setting its size left the pose counter
    // alone. The cast below therefore cannot rely on that counter to learn about the new box.
    ASSERT_EQ(scene().poseEpoch(), before);
    auto hit = world().rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &post);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-5f);

    // A body added below it: the hit names it at once.
    auto& rb = post.addComponent<RigidBody>();
    rb.isKinematic = true;
    EXPECT_EQ(world().rayCast({0, 0, 0}, axis::forward)->rigidBody.get(), &rb);
    // A kinematic body moved by the game takes its collider along.
    post.transform().setPosition({0, 0, 7});
    // The box has a half size of 2, so moving its centre to 7 brings the near face to 5.
    EXPECT_NEAR(world().rayCast({0, 0, 0}, axis::forward)->distance, 5.0f, 1e-5f);

    // Disabled and enabled with no pose change in between.
    size.setEnabled(false);
    // The wall stands behind the post on the same ray, so it must show up as soon as the post's
    // collider is off.
    EXPECT_EQ(world().rayCast({0, 0, 0}, axis::forward)->object.get(), &wall);
    size.setEnabled(true);
    EXPECT_EQ(world().rayCast({0, 0, 0}, axis::forward)->object.get(), &post);
}

TEST_F(PhysicsSystemTest, ChangedColliderFieldsCountAfterAStepOrAnExplicitSync) {
    SceneObject& ball = scene().createObject("ball");
    ball.transform().setPosition({0, 0, 10});
    auto& sphere = ball.addComponent<SphereCollider>();
    sphere.radius = 1.0f;
    ASSERT_NEAR(world().rayCast({0, 0, 0}, axis::forward)->distance, 9.0f, 1e-5f);

    sphere.radius = 2.0f;
    // Changing a field moves nothing, so the explicit sync is what carries the new radius over.
    // With radius 2 the near point is 10 - 2 = 8.
    world().syncTransforms();
    EXPECT_NEAR(world().rayCast({0, 0, 0}, axis::forward)->distance, 8.0f, 1e-5f);

    sphere.radius = 3.0f;
    engine.frame(kFrame);  // one fixed step
    EXPECT_NEAR(world().rayCast({0, 0, 0}, axis::forward)->distance, 7.0f, 1e-5f);

    sphere.isTrigger = true;
    ball.transform().setPosition({0, 0, 12});  // any pose change brings the settings along
    // The default query does not report triggers. The next cast asks for them and gets 12 - 3 = 9,
    // which shows that the new position and the radius both arrived with the trigger flag.
    EXPECT_FALSE(world().rayCast({0, 0, 0}, axis::forward));
    EXPECT_NEAR(world().rayCast({0, 0, 0}, axis::forward, kUnlimited, kAllLayers, QueryTriggers::collide)->distance,
                9.0f, 1e-5f);
}

TEST_F(PhysicsSystemTest, ObjectsKeptAcrossALoadAreCastAgainstWhereTheyAre) {
    engine.scenes().add("First", 0, [](Scene& s) {
        SceneObject& keep = s.createObject("kept");
        keep.transform().setPosition({0, 0, 10});
        keep.addComponent<SphereCollider>().radius = 1.0f;
        s.keepAcrossLoads(keep);
        // This sphere sits at the origin, around the ray's start. The 9.0 expected in the first
        // scene therefore also relies on a cast not reporting a shape it starts inside.
        s.createObject("left").addComponent<SphereCollider>().radius = 0.5f;
    });
    engine.scenes().add("Second", 1, [](Scene& s) {
        SceneObject& fresh = s.createObject("fresh");
        fresh.transform().setPosition({0, 0, 20});
        fresh.addComponent<SphereCollider>().radius = 1.0f;
    });
    ASSERT_TRUE(engine.loadSceneNow("First"));
    ASSERT_NEAR(world().rayCast({0, 0, 0}, axis::forward)->distance, 9.0f, 1e-5f);
    ASSERT_TRUE(engine.loadSceneNow("Second"));
    SceneObject* kept = scene().find("kept");
    ASSERT_NE(kept, nullptr);
    // The kept sphere was not touched by the load and still lies in front of the fresh one, so it
    // must be hit at its old distance.
    EXPECT_NEAR(world().rayCast({0, 0, 0}, axis::forward)->distance, 9.0f, 1e-5f);
    // Moving the kept sphere behind the fresh one shows that its collider still follows its
    // transform after the load. If it did not, the ray would go on hitting it at 9 instead of the
    // fresh sphere at 19.
    kept->transform().setPosition({0, 0, 30});
    auto hit = world().rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), scene().find("fresh"));
    EXPECT_NEAR(hit->distance, 19.0f, 1e-5f);
    // One collider each for the kept and the fresh object; the one on the object left behind is
    // gone.
    EXPECT_EQ(world().space().colliderCount(), 2);
}

// The engine layer adds nothing of its own to what a hit is: on a seeded scene of
// collider components, before and after moving half of them, every ray reports the
// same collider, distance and normal, to the bit, as a bare space holding the same shapes.
TEST_F(PhysicsSystemTest, RayCastsMatchABareSpaceOnASeededSceneThroughMoves) {
    uint64_t state = 777;
    // The state is captured by reference and runs on through placement, rays and moves, so the
    // second comparison uses new rays while the whole sequence stays the same on every run.
    auto rnd = [&](float lo, float hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    };
    struct Placed {
        SceneObject* object;
        ColliderId bare;
        ColliderSettings settings;
    };
    PhysicsSpace bare;
    std::vector<Placed> placed;
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = scene().createObject("shape" + std::to_string(i));
        const Vec3 p(rnd(-30, 30), rnd(-30, 30), rnd(-30, 30));
        // Keeping z at 0.1 or more stops the rotation axis from being the zero vector, which
        // cannot be normalized.
        const Quat q = angleAxis(rnd(0, 360), glm::normalize(Vec3(rnd(-1, 1), rnd(-1, 1), rnd(0.1f, 1))));
        o.transform().setPositionAndRotation(p, q);
        Collider* c = nullptr;
        if (i % 3 == 0) {
            auto& s = o.addComponent<SphereCollider>();
            s.radius = rnd(0.5f, 2.0f);
            c = &s;
        } else if (i % 3 == 1) {
            auto& b = o.addComponent<BoxCollider>();
            b.size = Vec3(rnd(1, 4), rnd(1, 4), rnd(1, 4));
            c = &b;
        } else {
            auto& k = o.addComponent<CapsuleCollider>();
            k.radius = rnd(0.3f, 1.0f);
            k.height = rnd(2.0f, 5.0f);
            c = &k;
        }
        // The bare space gets the component's own settings and the transform's world pose and
        // scale, so any difference found later comes from the way the engine layer keeps its space
        // up to date.
        ColliderSettings settings = c->settings();
        const Transform& t = o.transform();
        placed.push_back({&o, bare.addCollider(settings, t.position(), t.rotation(), t.lossyScale()), settings});
    }
    auto compare = [&](int round) {
        for (int r = 0; r < 500; ++r) {
            const Vec3 from(rnd(-60, 60), rnd(-60, 60), 60.0f);
            // Aims from the plane z = 60 through the cube of shapes to z = -30. The longest such
            // path is 90 * sqrt(3), about 156, so the limit of 200 does not cut it short.
            const Vec3 direction = glm::normalize(Vec3(rnd(-30, 30), rnd(-30, 30), -30.0f) - from);
            const auto expected = bare.rayCast(from, direction, 200.0f);
            const auto hit = world().rayCast(from, direction, 200.0f);
            ASSERT_EQ(hit.has_value(), expected.has_value()) << "round " << round << " ray " << r;
            if (!hit) continue;
            // The bare space hands out its own ids, so the hit is translated back to the scene
            // object placed with that id.
            const auto which = std::find_if(placed.begin(), placed.end(),
                                            [&](const Placed& p) { return p.bare == expected->collider; });
            ASSERT_NE(which, placed.end());
            EXPECT_EQ(hit->object.get(), which->object) << "round " << round << " ray " << r;
            // Exact equality is intended: both sides should do the same arithmetic on the same
            // inputs, and a tolerance would hide a pose rebuilt with rounding.
            EXPECT_EQ(hit->distance, expected->distance);
            EXPECT_EQ(hit->normal, expected->normal);
        }
    };
    compare(0);
    for (size_t i = 0; i < placed.size(); i += 2) {
        Transform& t = placed[i].object->transform();
        t.setPosition(t.position() + Vec3(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5)));
        // The bare space has to be told about the move, while the engine's world gets no call and
        // must pick it up from the transform.
        bare.setColliderPose(placed[i].bare, t.position(), t.rotation(), t.lossyScale());
    }
    compare(1);
}

// What a ray cast reads again after one kind of change in a level-like scene: a still wood
// of many colliders with a post in the ray's path, and an animal of nested joints behind it.
// Only colliders whose own chain, layer, enabled state or fields changed are handed to the
// space again; the ray sees each change at once (fields after a step).
struct SyncCase {
    const char* name;
    std::function<void(Engine&)> change;
    const char* hit;  // nullptr: nothing along the ray
    float distance;
    long reads;  // colliders handed to the space again by the cast after the change
};

// Used by GoogleTest to describe the case in failure messages. A null hit is replaced by a word
// because a null C string must not be streamed.
void PrintTo(const SyncCase& c, std::ostream* os) {
    *os << c.name << ": hits " << (c.hit ? c.hit : "nothing") << " at " << c.distance << " after " << c.reads
        << " reads";
}

constexpr int kStillTrees = 40;

// Takes the parameter through WithParamInterface because PhysicsSystemTest already derives from
// Test; TestWithParam would bring in a second Test base.
class PhysicsIncrementalSync : public PhysicsSystemTest, public ::testing::WithParamInterface<SyncCase> {
protected:
    void SetUp() override {
        SceneObject& wood = scene().createObject("Wood");
        for (int i = 0; i < kStillTrees; ++i) {
            SceneObject& tree = scene().createObject("Tree", &wood.transform());
            tree.transform().setPosition({30.0f + static_cast<float>(i), 0.0f, 0.0f});
            tree.addComponent<SphereCollider>().radius = 0.5f;
        }
        SceneObject& post = scene().createObject("Post", &wood.transform());
        post.transform().setPosition({0, 0, 5});
        post.addComponent<BoxCollider>().size = {2, 2, 2};

        SceneObject& animal = scene().createObject("Animal");
        animal.transform().setPosition({0, 0, 10});
        SceneObject& spine = scene().createObject("Spine", &animal.transform());
        SceneObject& head = scene().createObject("Head", &spine.transform());
        head.addComponent<BoxCollider>().size = {2, 2, 2};
        // Besides checking that the post is in front, this first cast hands the new colliders to
        // the space, so that later counts hold only what a change causes.
        ASSERT_EQ(cast()->object.get(), &post);
    }

    // Leaves out layer 5, so a case can take the post out of the ray's sight simply by moving it
    // to that layer.
    std::optional<RayHit> cast() { return world().rayCast({0, 0, 0}, axis::forward, 100.0f, ~(1u << 5)); }
};

TEST_P(PhysicsIncrementalSync, ReadsOnlyWhatChanged) {
    const SyncCase& c = GetParam();
    c.change(engine);
    // Read after the change has run, so anything a frame inside the change reads is left out and
    // only the cast's own reads are counted.
    const long before = world().collidersRead();
    const auto hit = cast();
    EXPECT_EQ(world().collidersRead() - before, c.reads);
    if (!c.hit) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
}

// The name must exist in the scene, since the result of the lookup is dereferenced directly.
SceneObject& named(Engine& e, const char* name) { return *e.scene().find(name); }

// The post's near face is at 5 - 1 = 4 and the head's at 10 - 1 = 9. Moving the animal to z = 2
// brings the head to 1 for a single read, since the head holds its only collider. Moving the
// wood's root costs 41 reads, 40 trees and the post, and clears the ray as far as the head.
// Disabling the post costs none.
INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsIncrementalSync,
    ::testing::Values(
        SyncCase{"NothingChanged", [](Engine&) {}, "Post", 4.0f, 0},
        SyncCase{"AnimalMovesUnderAStillWood",
                 [](Engine& e) { named(e, "Animal").transform().setPosition({0, 0, 2}); }, "Head", 1.0f, 1},
        SyncCase{"DeepJointMoves",
                 [](Engine& e) { named(e, "Spine").transform().setLocalPosition({0, 0, -7}); }, "Head", 2.0f, 1},
        SyncCase{"WoodRootMovesEveryTree",
                 [](Engine& e) { named(e, "Wood").transform().setPosition({100, 0, 0}); }, "Head", 9.0f,
                 kStillTrees + 1},
        SyncCase{"StillPostChangesLayer", [](Engine& e) { named(e, "Post").setLayer(5); }, "Head", 9.0f, 1},
        SyncCase{"StillPostDisabled",
                 [](Engine& e) { named(e, "Post").getComponent<BoxCollider>()->setEnabled(false); }, "Head", 9.0f, 0},
        SyncCase{"PostReparentedUnderTheMovingAnimal",
                 [](Engine& e) {
                     named(e, "Post").transform().setParent(&named(e, "Spine").transform());
                     // The post kept its world place when re-parented, 5 in front of the animal,
                     // so it now stands at z = 15 and is entered at 14. The post and the head are
                     // the two reads.
                     named(e, "Animal").transform().setPosition({0, 0, 20});
                 },
                 "Post", 14.0f, 2},
        SyncCase{"StillPostFieldsCountAfterAStep",
                 [](Engine& e) {
                     named(e, "Post").getComponent<BoxCollider>()->size = {6, 6, 6};
                     // No dynamic body is in this scene, so the step only notes the changed size
                     // and the following cast does the one read. The box then reaches from 5 - 3 =
                     // 2.
                     e.frame(kFrame);
                 },
                 "Post", 2.0f, 1},
        SyncCase{"StillPostFieldsWaitForAStep",
                 [](Engine& e) { named(e, "Post").getComponent<BoxCollider>()->size = {6, 6, 6}; }, "Post", 4.0f, 0},
        SyncCase{"StillRootDestroyedAndAnotherMade",
                 [](Engine& e) {
                     e.scene().destroy(named(e, "Wood"));
                     // The frame lets the destruction take effect before another root is made. The
                     // new sphere must then be the only collider read, with its near point at 7 -
                     // 1 = 6.
                     e.frame(kFrame);
                     SceneObject& rock = e.scene().createObject("Rock");
                     rock.transform().setPosition({0, 0, 7});
                     rock.addComponent<SphereCollider>().radius = 1.0f;
                 },
                 "Rock", 6.0f, 1}),
    testing::CaseName{});

// With a dynamic body in the scene every step brings the space up to date itself: it
// reads the falling ball and the post whose fields changed, and nothing of the still wood.
TEST_F(PhysicsSystemTest, AStepWithADynamicBodyReadsTheChangedAndTheMovedOnly) {
    SceneObject& wood = scene().createObject("Wood");
    for (int i = 0; i < 30; ++i) {
        SceneObject& tree = scene().createObject("Tree", &wood.transform());
        tree.transform().setPosition({30.0f + static_cast<float>(i), 0.0f, 0.0f});
        tree.addComponent<SphereCollider>().radius = 0.5f;
    }
    SceneObject& post = scene().createObject("Post", &wood.transform());
    post.transform().setPosition({0, 0, 5});
    auto& box = post.addComponent<BoxCollider>();
    box.size = {2, 2, 2};
    // Placed far from the ray and with nothing beneath it, so it keeps falling and has moved after
    // each step.
    ball("ball", {-50, 10, 0});
    engine.frame(kFrame);

    const long before = world().collidersRead();
    engine.frame(kFrame);
    EXPECT_EQ(world().collidersRead() - before, 1);  // the ball, moved by the step before
    box.size = {6, 6, 6};
    engine.frame(kFrame);
    // Counted from before the previous frame: one read there for the ball, then the ball and the
    // resized post in this frame.
    EXPECT_EQ(world().collidersRead() - before, 3);
    const long afterStep = world().collidersRead();
    const auto hit = world().rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &post);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-4f);
    // The post's new size already went in during the step, so the cast does not read it again. The
    // ball was moved at the end of that step and has to be read once more.
    EXPECT_EQ(world().collidersRead() - afterStep, 1);  // only the ball again
}

}  // namespace
}  // namespace tl

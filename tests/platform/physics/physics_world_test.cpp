// The physics system inside the engine: components register and follow their objects,
// bodies move their objects in the fixed step, and collision-begin arrives once per contact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Every test builds a small scene inside a live Engine, runs it for some frames or queries the
// world straight away, and reads back positions, probe records and ray hits. The fixture owns a
// fresh Engine per test, so no object or collider carries over. Its helpers lay a floor with its
// top at height 0 and drop balls of radius 0.5, which makes 0.5 the resting height expected below.
// A frame count times kFrame gives the seconds a fall has to finish.
constexpr float kFrame = 0.02f;  // one fixed step a frame

/// Records every collision-begin its object receives.
class CollisionProbe : public ComponentOf<CollisionProbe> {
public:
    std::vector<Collision> received;
    // The collision is copied, so a test can read it long after the step that reported it.
    void onCollisionBegin(const Collision& c) override { received.push_back(c); }
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorld& world() { return engine.system<PhysicsWorld>(); }
    Scene& scene() { return engine.scene(); }

    // The box is centred at -1 and is 2 high, so its top lies at -1 + 2 / 2 = 0. It reaches from
    // -20 to 20 along x and z.
    SceneObject& ground() {
        SceneObject& g = scene().createObject("ground");
        g.transform().setPosition({0, -1, 0});
        g.addComponent<BoxCollider>().size = {40, 2, 40};
        return g;
    }
    // Radius and bounciness are set after the collider was added, so the tests also rely on later
    // changes to a component reaching the world.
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

TEST_F(PhysicsWorldTest, CollisionBeginArrivesOncePerContactOnBothObjects) {
    SceneObject& g = ground();
    auto& groundProbe = g.addComponent<CollisionProbe>();
    SceneObject& b = ball("ball", {0, 3, 0});
    auto& ballProbe = b.addComponent<CollisionProbe>();
    // The 200 frames make 4 seconds. The ball drops 2.5 units, from 3 to its resting height 0.5,
    // in about 0.7 seconds and then lies still, when no further begin may arrive.
    engine.run(200, kFrame);  // falls, lands, then rests for seconds

    // The counts are asserted, not just expected, because the lines below index the first record.
    ASSERT_EQ(ballProbe.received.size(), 1u);
    ASSERT_EQ(groundProbe.received.size(), 1u);
    const Collision& hit = ballProbe.received[0];
    EXPECT_EQ(hit.other.get(), &g);
    EXPECT_NEAR(glm::distance(hit.normal, axis::up), 0.0f, 1e-4f);  // from the ground towards the ball
    // A drop of 2.5 units ends at about sqrt(2 * 9.81 * 2.5) = 7 units a second, well past the 5
    // required.
    EXPECT_LT(hit.relativeVelocity.y, -5.0f);                          // the ball was falling onto it
    EXPECT_EQ(groundProbe.received[0].other.get(), &b);
    EXPECT_NEAR(glm::distance(groundProbe.received[0].normal, -axis::up), 0.0f, 1e-4f);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsWorldTest, EachBounceIsANewContact) {
    ground();
    SceneObject& b = ball("ball", {0, 3, 0}, 0.9f);
    auto& probe = b.addComponent<CollisionProbe>();
    // The first landing comes after about 0.7 seconds. A rebound at nine tenths of the speed stays
    // up for about 1.3 more, so the second contact falls inside the 3 seconds run here.
    engine.run(150, kFrame);
    EXPECT_GE(probe.received.size(), 2u);
}

TEST_F(PhysicsWorldTest, TriggersAndDisabledReceiversGetNoCollisionBegin) {
    SceneObject& g = ground();
    // The flag changes after the collider was added, so the world has to take it up from the
    // component.
    g.getComponent<BoxCollider>()->isTrigger = true;
    SceneObject& b = ball("ball", {0, 1, 0});
    auto& probe = b.addComponent<CollisionProbe>();
    SceneObject& other = ball("other", {5, 1, 0});
    auto& off = other.addComponent<CollisionProbe>();
    // Only the probe is disabled. Its object stays active and its ball still has to land, which
    // the last check confirms.
    off.setEnabled(false);
    // The trigger ground also stretches below x = 5, so the second ball needs a solid floor of its
    // own. Its top is again at -1 + 2 / 2 = 0.
    SceneObject& floor2 = scene().createObject("floor2");
    floor2.transform().setPosition({5, -1, 0});
    floor2.addComponent<BoxCollider>().size = {2, 2, 2};
    engine.run(60, kFrame);
    EXPECT_TRUE(probe.received.empty());
    // In 1.2 seconds a free fall covers about 7 units, far below the trigger's top.
    EXPECT_LT(b.transform().position().y, -1.0f);  // fell through the trigger
    EXPECT_TRUE(off.received.empty());
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsWorldTest, RayCastsFollowTransformsLayersAndEnabledFlags) {
    SceneObject& parent = scene().createObject("parent");
    SceneObject& child = scene().createObject("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 10});
    child.setLayer(4);
    auto& box = child.addComponent<BoxCollider>();
    box.size = {2, 2, 2};

    // No frame has run yet, so a new collider must be visible to rays at once. The near face is at
    // 10 - 2 / 2 = 9.
    auto hit = world().rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &child);
    EXPECT_EQ(hit->collider.get(), &box);
    // Neither the child nor its parent has a RigidBody, so the hit names none.
    EXPECT_FALSE(hit->rigidBody);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-5f);

    // Moving and scaling the parent moves the collider, with no call to the world.
    parent.transform().setPosition({0, 0, 5});
    parent.transform().setLocalScale(Vec3(2.0f));
    hit = world().rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    // The child's offset of 10 doubles to 20 and starts from the parent's 5. The box's half size
    // doubles from 1 to 2, which puts the near face at 23.
    EXPECT_NEAR(hit->distance, 5.0f + 20.0f - 2.0f, 1e-4f);

    EXPECT_FALSE(world().rayCast({0, 0, 0}, axis::forward, kUnlimited, ~layerBit(4)));
    box.setEnabled(false);
    EXPECT_FALSE(world().rayCast({0, 0, 0}, axis::forward));
    box.setEnabled(true);
    EXPECT_TRUE(world().rayCast({0, 0, 0}, axis::forward));
    child.setActive(false);
    EXPECT_FALSE(world().rayCast({0, 0, 0}, axis::forward));
    // The child is made active again first, so the miss after the frame comes from its destruction
    // and not from the inactive flag.
    child.setActive(true);
    scene().destroy(child);
    engine.frame(kFrame);
    EXPECT_FALSE(world().rayCast({0, 0, 0}, axis::forward));
    EXPECT_EQ(world().space().colliderCount(), 0);
}

TEST_F(PhysicsWorldTest, RayHitNamesTheBodyOfACompoundAndAllHitsAreSorted) {
    SceneObject& body = scene().createObject("animal");
    body.transform().setPosition({0, 0, 20});
    auto& rb = body.addComponent<RigidBody>();
    rb.isKinematic = true;
    SceneObject& head = scene().createObject("head", &body.transform());
    // The head is centred at 20 - 2 = 18, and its default radius of 0.5 puts the first hit at
    // 17.5.
    head.transform().setLocalPosition({0, 0, -2});
    head.addComponent<SphereCollider>();
    // Direction 2 lays the capsule along z, so its end cap faces the ray at 20 - 1 = 19.
    body.addComponent<CapsuleCollider>().direction = 2;
    const auto hits = world().rayCastAll({0, 0, 0}, axis::forward);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.get(), &head);
    EXPECT_EQ(hits[1].object.get(), &body);
    // The head has no RigidBody itself, so its collider has to find the one on its parent, while
    // the hit still names the head as the object.
    EXPECT_EQ(hits[0].rigidBody.get(), &rb);
    EXPECT_EQ(hits[1].rigidBody.get(), &rb);
    EXPECT_NEAR(hits[0].distance, 17.5f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 19.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, BodiesMoveTheirObjectsAndKinematicOnesFollowTheirTransform) {
    SceneObject& b = ball("ball", {0, 10, 0});
    auto& rb = *b.getComponent<RigidBody>();
    rb.addImpulse({2, 0, 0});  // mass 1: 2 units a second sideways
    engine.run(50, kFrame);    // one second
    // The tolerance of 1e-4 leaves no room for drag on the sideways speed.
    EXPECT_NEAR(b.transform().position().x, 2.0f, 1e-4f);
    EXPECT_LT(b.transform().position().y, 10.0f - 4.5f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);

    // Made kinematic at run time (as a landed carcass is): it stays where it is put.
    rb.isKinematic = true;
    b.transform().setPosition({0, 3, 0});
    engine.run(10, kFrame);
    EXPECT_EQ(b.transform().position(), Vec3(0, 3, 0));

    // Teleporting a dynamic body is respected.
    rb.isKinematic = false;
    // Gravity and the old speed are cleared so that only the teleport decides the position.
    // Gravity alone would move the ball further in two frames than the tolerance allows.
    rb.useGravity = false;
    rb.setVelocity(Vec3(0));
    b.transform().setPosition({7, 7, 7});
    engine.run(2, kFrame);
    EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(7, 7, 7)), 0.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, BodyAddedAtRunTimeFallsWithItsExistingCollider) {
    ground();
    SceneObject& bird = scene().createObject("bird");
    bird.transform().setPosition({0, 4, 0});
    bird.addComponent<SphereCollider>();
    engine.run(5, kFrame);
    // Without a body the collider is static, so the height is compared exactly.
    EXPECT_EQ(bird.transform().position().y, 4.0f);
    auto& rb = bird.addComponent<RigidBody>();
    rb.mass = 5000.0f;
    engine.run(100, kFrame);
    EXPECT_NEAR(bird.transform().position().y, 0.5f, 0.01f);
    // The ray meets the bird from above, and the hit shows that the older collider now belongs to
    // the body added later.
    EXPECT_EQ(world().rayCast({0, 10, 0}, -axis::up)->rigidBody.get(), &rb);
}

TEST_F(PhysicsWorldTest, SpawnedCopiesRegisterOnTheirOwn) {
    SceneObject& original = scene().createObject("template");
    original.setActive(false);
    original.addComponent<SphereCollider>().radius = 1.0f;
    original.addComponent<RigidBody>().useGravity = false;
    // The inactive template lies on this ray, so the miss shows that it registered nothing.
    EXPECT_FALSE(world().rayCast({0, 0, -10}, axis::forward));
    SceneObject& a = scene().spawn(original, {0, 0, 0}, identityRotation());
    SceneObject& b = scene().spawn(original, {0, 0, 5}, identityRotation());
    const auto hits = world().rayCastAll({0, 0, -10}, axis::forward);
    // Exactly two hits, at distances 9 and 14, mean that the copies became active while the
    // template stayed out.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.get(), &a);
    EXPECT_EQ(hits[1].object.get(), &b);
    EXPECT_NE(a.getComponent<RigidBody>()->id(), b.getComponent<RigidBody>()->id());
}

TEST_F(PhysicsWorldTest, TerrainHeightIsRelativeToItsBase) {
    SceneObject& land = scene().createObject("terrain");
    land.transform().setPosition({-10, 50, -10});  // base at 50
    auto& terrain = land.addComponent<TerrainCollider>();
    // Three samples over 20 units give cells of 10. The heights run along x first, so each row
    // climbs from 0 to 4.
    terrain.setHeights(3, Vec2(20.0f), {0, 2, 4, 0, 2, 4, 0, 2, 4});
    ASSERT_EQ(world().activeTerrain(), &terrain);
    EXPECT_NEAR(terrain.sampleHeight({-10, 0, 0}), 0.0f, 1e-5f);
    // World x = 5 is 15 from the terrain's corner, or 1.5 cells, halfway between heights 2 and 4.
    EXPECT_NEAR(terrain.sampleHeight({5, 123, 3}), 3.0f, 1e-5f);  // y of the point does not matter
    EXPECT_EQ(terrain.baseHeight(), 50.0f);
    const auto down = world().rayCast({5, 100, 3}, -axis::up);
    ASSERT_TRUE(down);
    // The ray reports a world height: base 50 plus the sampled 3.
    EXPECT_NEAR(down->point.y, 53.0f, 1e-4f);
    terrain.setEnabled(false);
    EXPECT_EQ(world().activeTerrain(), nullptr);
}

}  // namespace
}  // namespace tl

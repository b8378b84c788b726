// Rigid bodies of the physics space against closed-form values: gravity, force modes,
// drag, kinematic bodies, and contacts that stop, bounce and rest.
#include <gtest/gtest.h>

#include "platform/physics/heightfield.hpp"
#include "platform/physics/physics_space.hpp"

namespace tl {
namespace {

// Each test builds its own PhysicsSpace, advances it in fixed steps of 0.02 s and compares the
// result with values worked out by hand. Bodies and colliders are created separately and joined by
// attachCollider; a collider left without a body serves as fixed ground. Velocities and pushes are
// set before the stepping loop, because a step is what turns them into motion. Fifty steps make
// one simulated second.
constexpr float kStep = 0.02f;

ColliderSettings ball(float r, float bounciness = 0.0f) {
    ColliderSettings s;
    s.shape.type = ShapeType::sphere;
    s.shape.radius = r;
    s.bounciness = bounciness;
    return s;
}

// The box is 2 thick, so its centre has to lie one unit below the wanted top face.
ColliderSettings slab() {
    ColliderSettings s;
    s.shape.type = ShapeType::box;
    s.shape.halfExtents = {20, 1, 20};
    return s;
}

TEST(RigidBodyTest, FreeFallFollowsTheSemiImplicitEulerClosedForm) {
    PhysicsSpace space;
    const Vec3 x0(1, 100, -2), v0(3, 4, 0);
    const BodyId body = space.addBody({}, x0);
    space.setVelocity(body, v0);
    // The expected path follows the gravity of the space, but the last check uses 9.81 directly
    // and so relies on the default setting.
    const Vec3 g = space.gravity();
    for (int n = 1; n <= 50; ++n) {
        space.step(kStep);
        const float fn = static_cast<float>(n);
        // v_n = v0 + n g dt;  x_n = x0 + n dt v0 + g dt² n(n+1)/2
        const Vec3 v = v0 + g * (fn * kStep);
        // Velocity is updated before position, so step k moves the body by an extra k g dt². At n
        // = 50 the sum is 0.0004 * 1275 = 0.51 g, against 0.5 g for the continuous fall.
        const Vec3 x = x0 + v0 * (fn * kStep) + g * (kStep * kStep * fn * (fn + 1.0f) * 0.5f);
        ASSERT_NEAR(glm::distance(space.velocity(body), v), 0.0f, 1e-4f) << n;
        ASSERT_NEAR(glm::distance(space.bodyPosition(body), x), 0.0f, 1e-3f) << n;
    }
    // One second of fall lands within a step's worth of ½ g t².
    EXPECT_NEAR(space.bodyPosition(body).y, 100.0f + 4.0f - 0.5f * 9.81f, 9.81f * kStep);
}

TEST(RigidBodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        const char* what;
        ForceMode mode;
        Vec3 push;
        Vec3 velocityAtOnce;      // right after the call
        Vec3 velocityAfterStep;   // after one step without gravity
    };
    // A mass other than 1 keeps the modes apart: the x velocity after a step is 0.04 for force,
    // 0.16 for acceleration, 2 for impulse and 8 for velocityChange.
    const float m = 4.0f;
    const Vec3 p(8, 0, -2);
    const Case cases[] = {
        {"force acts over the step", ForceMode::force, p, Vec3(0), p * (kStep / m)},
        {"acceleration ignores mass", ForceMode::acceleration, p, Vec3(0), p * kStep},
        {"impulse divides by mass", ForceMode::impulse, p, p / m, p / m},
        {"velocity change is direct", ForceMode::velocityChange, p, p, p},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsSpace space;
        BodySettings settings;
        settings.mass = m;
        settings.useGravity = false;
        const BodyId body = space.addBody(settings, Vec3(0));
        space.addForce(body, c.push, c.mode);
        // Checked before stepping: force and acceleration must still be pending here, while the
        // other two modes have already acted.
        EXPECT_NEAR(glm::distance(space.velocity(body), c.velocityAtOnce), 0.0f, 1e-6f);
        space.step(kStep);
        EXPECT_NEAR(glm::distance(space.velocity(body), c.velocityAfterStep), 0.0f, 1e-6f);
        // A force is spent by the step it acted in.
        space.step(kStep);
        EXPECT_NEAR(glm::distance(space.velocity(body), c.velocityAfterStep), 0.0f, 1e-6f);
    }
}

TEST(RigidBodyTest, DragScalesVelocityEachStepAndKinematicBodiesIgnoreForces) {
    PhysicsSpace space;
    BodySettings dragged;
    dragged.useGravity = false;
    dragged.drag = 5.0f;
    const BodyId a = space.addBody(dragged, Vec3(0));
    space.setVelocity(a, {10, 0, 0});
    BodySettings kinematic;
    kinematic.isKinematic = true;
    const BodyId k = space.addBody(kinematic, {0, 5, 0});
    space.addForce(k, {0, 100, 0}, ForceMode::impulse);
    for (int i = 0; i < 10; ++i) space.step(kStep);
    // Each step multiplies the speed by 1 - 5 * 0.02 = 0.9, giving about 3.49 after ten steps.
    // Exponential decay would give 3.68, well outside the tolerance.
    EXPECT_NEAR(space.velocity(a).x, 10.0f * std::pow(1.0f - 5.0f * kStep, 10.0f), 1e-4f);
    // Gravity was left on for this body, so exact equality shows that it ignores gravity as well
    // as the impulse.
    EXPECT_EQ(space.bodyPosition(k), Vec3(0, 5, 0));
    EXPECT_EQ(space.velocity(k), Vec3(0));
}

TEST(RigidBodyTest, TorqueSpinsUnlessRotationIsFrozen) {
    PhysicsSpace space;
    BodySettings free;
    free.useGravity = false;
    // With angular drag the spin would decay and the expected angle below would no longer hold.
    free.angularDrag = 0.0f;
    BodySettings frozen = free;
    frozen.freezeRotation = true;
    const BodyId a = space.addBody(free, Vec3(0)), b = space.addBody(frozen, Vec3(0));
    for (BodyId id : {a, b}) {
        space.addTorque(id, {0, 2, 0}, ForceMode::velocityChange);
        // The body sits at the origin, so the point is also the lever arm: (1,0,0) x (0,0,1) =
        // (0,-1,0), which takes the spin from 2 down to 1 rad/s.
        space.addForceAtPosition(id, {0, 0, 1}, {1, 0, 0}, ForceMode::velocityChange);
    }
    for (int i = 0; i < 25; ++i) space.step(kStep);
    // 1 rad/s about y for 0.5 s (the off-centre push adds −1 about y and +1 of velocity).
    EXPECT_NEAR(space.angularVelocity(a).y, 1.0f, 1e-5f);
    EXPECT_NEAR(angleBetween(space.bodyRotation(a), identityRotation()), 0.5f * kRadToDeg, 0.5f);
    EXPECT_EQ(space.bodyRotation(b), identityRotation());
    // Freezing rotation drops only the turning part of the off-centre push; the linear part
    // remains.
    EXPECT_NEAR(space.velocity(b).z, 1.0f, 1e-6f);
}

struct DropCase {
    const char* what;
    bool terrain;
    float bounciness;
};

TEST(RigidBodyTest, DroppedBallStopsOnTheGroundOrBounces) {
    const DropCase cases[] = {{"on a box", false, 0.0f}, {"on a terrain", true, 0.0f}, {"bouncy on a box", false, 0.8f}};
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsSpace space;
        if (c.terrain) {
            ColliderSettings t;
            t.shape.type = ShapeType::heightfield;
            // A flat field of 25 equal heights over 40 by 40 units; the -20 offsets below put the
            // drop point at its middle, and -1 cancels the height of 1.
            t.shape.heightfield = std::make_shared<Heightfield>(5, Vec2(40.0f), std::vector<float>(25, 1.0f));
            space.addCollider(t, {-20, -1, -20}, identityRotation());  // surface at y = 0
        } else {
            space.addCollider(slab(), {0, -1, 0}, identityRotation());  // top face at y = 0
        }
        const BodyId body = space.addBody({}, {0, 5, 0});
        const ColliderId shape = space.addCollider(ball(0.5f, c.bounciness), {0, 5, 0}, identityRotation());
        space.attachCollider(shape, body);
        float lowest = 1e9f, highestAfterImpact = -1e9f;
        bool impacted = false;
        for (int i = 0; i < 400; ++i) {
            space.step(kStep);
            const float y = space.bodyPosition(body).y;
            lowest = std::min(lowest, y);
            if (y < 0.6f) impacted = true;
            // The 4.5 unit fall takes about 48 steps and the first rebound peaks some 38 steps
            // later, so a window of 150 steps includes that peak.
            if (impacted && i < 150) highestAfterImpact = std::max(highestAfterImpact, y);
        }
        // The ball arrives at about 9.4 units per second, or 0.19 per step, so a brief overlap of
        // up to 0.1 is accepted.
        EXPECT_GT(lowest, 0.4f);  // never sinks through
        if (c.bounciness > 0.0f) {
            // The ideal peak is 0.5 + 0.64 * 4.5 = 3.38; the lower bound leaves room for losses in
            // the stepped contact.
            EXPECT_GT(highestAfterImpact, 2.0f);  // 0.8 of the speed brings back ~0.64 of the drop
        } else {
            EXPECT_NEAR(space.bodyPosition(body).y, 0.5f, 0.01f);
            EXPECT_NEAR(glm::length(space.velocity(body)), 0.0f, 0.05f);
        }
        // The collider must follow its body exactly, with no lag of a step.
        EXPECT_EQ(space.worldShape(shape)->center, space.bodyPosition(body));
    }
}

TEST(RigidBodyTest, BodiesPushEachOtherAndKinematicOnesPushWithoutGiving) {
    PhysicsSpace space;
    BodySettings floating;
    floating.useGravity = false;
    const BodyId a = space.addBody(floating, {0, 0, 0});
    space.attachCollider(space.addCollider(ball(0.5f), {0, 0, 0}, identityRotation()), a);
    BodySettings wall = floating;
    wall.isKinematic = true;
    const BodyId k = space.addBody(wall, {1.5f, 0, 0});
    space.attachCollider(space.addCollider(ball(0.5f), {1.5f, 0, 0}, identityRotation()), k);
    space.setVelocity(a, {2, 0, 0});
    // The radii add up to 1, so contact comes after 0.5 units, or 0.25 s at this speed; the
    // remaining steps show that the ball stays stopped.
    for (int i = 0; i < 50; ++i) space.step(kStep);
    // a stops at the kinematic ball and leaves it where it was.
    EXPECT_LE(space.bodyPosition(a).x, 0.5f + 0.01f);
    EXPECT_EQ(space.bodyPosition(k), Vec3(1.5f, 0, 0));
    // Move the kinematic ball through a: a is shoved out of the way.
    space.setBodyPose(k, {0.2f, 0, 0}, identityRotation());
    for (int i = 0; i < 30; ++i) space.step(kStep);
    // Full separation is 1.0, so up to 0.05 of overlap may remain after the push.
    EXPECT_GE(glm::distance(space.bodyPosition(a), Vec3(0.2f, 0, 0)), 0.95f);
}

TEST(RigidBodyTest, LayersThatDoNotCollidePassThrough) {
    PhysicsSpace space;
    ColliderSettings floor = slab();
    floor.layer = 3;
    space.addCollider(floor, {0, -1, 0}, identityRotation());
    space.setLayersCollide(3, 7, false);
    const BodyId body = space.addBody({}, {0, 1, 0});
    ColliderSettings b = ball(0.5f);
    b.layer = 7;
    space.attachCollider(space.addCollider(b, {0, 1, 0}, identityRotation()), body);
    for (int i = 0; i < 50; ++i) space.step(kStep);
    // A working contact would hold the centre near 0.5; free fall for one second takes it to about
    // -4, below the whole slab.
    EXPECT_LT(space.bodyPosition(body).y, -1.0f);
    EXPECT_TRUE(space.beginEvents().empty());
}

TEST(RigidBodyTest, AColliderUnseenByRaysStillMeetsWhatItFlysInto) {
    PhysicsSpace space;
    ColliderSettings board;
    board.shape.type = ShapeType::box;
    board.shape.halfExtents = {2, 2, 0.5f};
    const ColliderId wall = space.addCollider(board, {0, 0, 10}, identityRotation());
    // A second dynamic body first, so the unseen one has the higher slot and must find it itself.
    BodySettings floating;
    floating.useGravity = false;
    const BodyId crate = space.addBody(floating, {0, 0, 5});
    space.attachCollider(space.addCollider(ball(0.5f), {0, 0, 5}, identityRotation()), crate);
    const BodyId round = space.addBody(floating, {0, 0, -30});
    ColliderSettings small = ball(0.1f);
    small.unseenByRays = true;
    const ColliderId roundShape = space.addCollider(small, {0, 0, -30}, identityRotation());
    space.attachCollider(roundShape, round);

    EXPECT_FALSE(space.rayCast({0, 0, -40}, {0, 0, 1}, 15.0f)) << "no ray finds it";
    EXPECT_TRUE(space.overlapBounds(Aabb{{-1, -1, -31}, {1, 1, -29}}).empty());
    space.setVelocity(round, {0, 0, 100});
    bool metCrate = false;
    for (int i = 0; i < 50 && !metCrate; ++i) {
        space.step(kStep);
        for (const ContactEvent& e : space.beginEvents()) metCrate = metCrate || e.a == roundShape || e.b == roundShape;
    }
    EXPECT_TRUE(metCrate) << "it touched the crate in its way";
    EXPECT_GT(space.velocity(crate).z, 1.0f) << "and pushed it";
    // And a ray down its path still sees only the crate and the wall.
    const auto seen = space.rayCastAll({0, 0, -40}, {0, 0, 1}, 60.0f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].collider, wall);
}

struct TipResult {
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 spin;
};

/// A long box (the size of a dead animal's torso) let go 30° off level above a terrain.
TipResult dropTilted(bool spinsOnContact, int steps) {
    PhysicsSpace space;
    ColliderSettings t;
    t.shape.type = ShapeType::heightfield;
    t.shape.heightfield = std::make_shared<Heightfield>(5, Vec2(40.0f), std::vector<float>(25, 1.0f));
    space.addCollider(t, {-20, -1, -20}, identityRotation());  // surface at y = 0
    BodySettings settings;
    settings.mass = 60.0f;
    settings.angularDrag = 0.5f;
    settings.spinsOnContact = spinsOnContact;
    const Quat tilt = euler(0.0f, 0.0f, 30.0f);
    const BodyId body = space.addBody(settings, {0, 1.2f, 0}, tilt);
    ColliderSettings box;
    box.shape.type = ShapeType::box;
    box.shape.halfExtents = {0.3f, 0.3f, 0.8f};
    space.attachCollider(space.addCollider(box, {0, 1.2f, 0}, tilt), body);
    for (int i = 0; i < steps; ++i) space.step(kStep);
    return {space.bodyPosition(body), space.bodyRotation(body), space.velocity(body), space.angularVelocity(body)};
}

TEST(RigidBodyTest, ABodyThatSpinsOnContactTipsOntoAFaceAndComesToRest) {
    const TipResult rest = dropTilted(true, 300);
    // Lying on a face: its own up is the world's up or sideways, its centre half a side above the ground.
    const Vec3 side = rest.rotation * Vec3(1, 0, 0);
    EXPECT_LT(std::abs(side.y), 0.1f) << "the box still leans on an edge";
    EXPECT_NEAR(rest.position.y, 0.3f, 0.03f);
    // At rest to the eye: a second later it has not moved. (One contact a pair holds it on
    // alternating corners, so its velocities never read quite zero.)
    const TipResult later = dropTilted(true, 350);
    EXPECT_LT(glm::distance(later.position, rest.position), 0.01f);
    EXPECT_GT(std::abs(glm::dot(later.rotation, rest.rotation)), 0.9999f);

    // Without spin the same drop keeps its tilt all the way down.
    const TipResult stiff = dropTilted(false, 300);
    EXPECT_NEAR(std::abs((stiff.rotation * Vec3(1, 0, 0)).y), 0.5f, 1e-3f);
}

TEST(RigidBodyTest, SpinningContactsAreDeterministic) {
    const TipResult a = dropTilted(true, 120);
    const TipResult b = dropTilted(true, 120);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.spin, b.spin);
}

}  // namespace
}  // namespace tl

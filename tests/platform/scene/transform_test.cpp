// Transform: world poses through nested rotated and scaled parents, world-local round trips,
// re-parenting, look-at and Euler degrees in z-x-y order, against values worked out by hand.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/engine.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Hand rules used below (y up, z forward, x right):
//   yaw 90   (0, 90, 0): forward -> right, right -> back, up stays.
//   pitch 90 (90, 0, 0): forward -> down, up -> forward.
//   roll 90  (0, 0, 90): right -> up, up -> left, forward stays.
constexpr Vec3 kRight = axis::right, kUp = axis::up, kForward = axis::forward;

::testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult sameRotation(const Quat& actual, const Quat& expected) {
    const float apart = angleBetween(actual, expected);
    if (apart < 1e-2f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << apart << " degrees";
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Empty", 0, [](Scene&) {});
        ASSERT_TRUE(engine.loadSceneNow("Empty"));
    }
    Transform& make(const char* name, Transform* parent = nullptr) {
        return engine.scene().createObject(name, parent).transform();
    }
    /// Grandparent at the origin turned by yaw 90; parent 5 ahead of it in its own frame,
    /// pitched 90 and scaled (1, 2, 3); child at (1, 1, 1) in the parent, rolled 90.
    struct Chain {
        Transform* grand;
        Transform* parent;
        Transform* child;
    };
    Chain chain() {
        Transform& grand = make("Grand");
        grand.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        Transform& parent = make("Parent", &grand);
        parent.setLocalPosition({0.0f, 0.0f, 5.0f});
        parent.setLocalEulerAngles({90.0f, 0.0f, 0.0f});
        parent.setLocalScale({1.0f, 2.0f, 3.0f});
        Transform& child = make("Child", &parent);
        child.setLocalPosition({1.0f, 1.0f, 1.0f});
        child.setLocalEulerAngles({0.0f, 0.0f, 90.0f});
        return {&grand, &parent, &child};
    }

    Engine engine;
};

TEST_F(TransformTest, AChildTurnsByItsParentsRotationAfterItsOwn) {
    Transform& parent = make("Parent");
    parent.setPosition({10.0f, 0.0f, 0.0f});
    parent.setEulerAngles({0.0f, 90.0f, 0.0f});
    parent.setLocalScale(Vec3(2.0f));
    Transform& child = make("Child", &parent);
    child.setLocalPosition(kForward);
    child.setLocalEulerAngles({90.0f, 0.0f, 0.0f});

    // One unit ahead of the parent, doubled, turned to the parent's right.
    EXPECT_TRUE(near(child.position(), {12.0f, 0.0f, 0.0f}));
    // Own pitch first (forward down, up ahead), then the parent's yaw (ahead becomes right).
    EXPECT_TRUE(near(child.forward(), -kUp));
    EXPECT_TRUE(near(child.up(), kRight));
    EXPECT_TRUE(near(child.right(), -kForward));
    EXPECT_TRUE(sameRotation(child.rotation(), euler(0, 90, 0) * euler(90, 0, 0)));
}

TEST_F(TransformTest, ThreeLevelsComposeFromTheRootDown) {
    const Chain c = chain();
    // (1,1,1) scaled to (1,2,3), pitched to (1,-3,2), moved to (1,-3,7), turned to (7,-3,-1).
    EXPECT_TRUE(near(c.child->position(), {7.0f, -3.0f, -1.0f}));
    // Roll keeps forward, the pitch sends it down, the yaw leaves down alone.
    EXPECT_TRUE(near(c.child->forward(), -kUp));
    // Roll sends up to the left, the pitch keeps left, the yaw turns left to forward.
    EXPECT_TRUE(near(c.child->up(), kForward));
    EXPECT_TRUE(near(c.child->right(), kRight));
    EXPECT_TRUE(near(c.child->lossyScale(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(near(c.parent->position(), {5.0f, 0.0f, 0.0f}));
}

TEST_F(TransformTest, TheLocalToWorldMatrixAgreesWithTheChainsPose) {
    const Chain c = chain();
    const Mat4 m = c.child->localToWorld();
    EXPECT_TRUE(near(Vec3(m * Vec4(0, 0, 0, 1)), {7.0f, -3.0f, -1.0f}));
    // Axes carry the parent's scale along the parent's axes they end up on: the child's
    // forward lies on the parent's z (scale 3), its up on the parent's -x (scale 1) and
    // its right on the parent's y (scale 2).
    EXPECT_TRUE(near(Vec3(m * Vec4(kForward, 0)), -kUp * 3.0f));
    EXPECT_TRUE(near(Vec3(m * Vec4(kUp, 0)), kForward * 1.0f));
    EXPECT_TRUE(near(Vec3(m * Vec4(kRight, 0)), kRight * 2.0f));
    EXPECT_TRUE(near(Vec3(m * Vec4(2, -1, 0.5f, 1)), c.child->transformPoint({2, -1, 0.5f})));
}

TEST_F(TransformTest, PointsAndDirectionsGoToTheWorldAndBack) {
    const Chain c = chain();
    for (const Vec3& p : {Vec3(0.0f), Vec3(1, 2, 3), Vec3(-4, 0.5f, 7), Vec3(100, -50, 25)}) {
        const Vec3 world = c.child->transformPoint(p);
        EXPECT_TRUE(near(c.child->inverseTransformPoint(world), p, 1e-3f));
        EXPECT_TRUE(near(Vec3(c.child->worldToLocal() * Vec4(world, 1)), p, 1e-3f));
        EXPECT_TRUE(near(c.child->inverseTransformDirection(c.child->transformDirection(p)), p, 1e-3f));
    }
    // A known world point lands where the hand rules put it.
    EXPECT_TRUE(near(c.parent->inverseTransformPoint({7.0f, -3.0f, -1.0f}), {1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(near(c.child->transformDirection(kForward), -kUp));
    EXPECT_TRUE(near(c.child->inverseTransformDirection(kForward), kUp));
}

TEST_F(TransformTest, SettingAWorldPoseUnderParentsGivesTheLocalPoseThatRebuildsIt) {
    const Chain c = chain();
    c.child->setPosition({7.0f, -3.0f, -1.0f});
    EXPECT_TRUE(near(c.child->localPosition(), {1.0f, 1.0f, 1.0f}));
    c.child->setPosition({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(near(c.child->position(), {0.0f, 0.0f, 0.0f}));

    // A world roll of 90: forward ahead, up to the left, whatever the parents do.
    const Quat rolled = euler(0, 0, 90);
    c.child->setRotation(rolled);
    EXPECT_TRUE(sameRotation(c.child->rotation(), rolled));
    EXPECT_TRUE(near(c.child->forward(), kForward));
    EXPECT_TRUE(near(c.child->up(), -kRight));
    // The local rotation undoes the parents' yaw then pitch.
    EXPECT_TRUE(sameRotation(c.child->localRotation(), glm::inverse(euler(0, 90, 0) * euler(90, 0, 0)) * rolled));
}

TEST_F(TransformTest, ReparentingKeepingTheWorldPoseChangesOnlyTheLocalPose) {
    const Chain c = chain();
    Transform& loose = make("Loose");
    loose.setPosition({7.0f, -3.0f, -1.0f});
    loose.setRotation(euler(0, 90, 0) * euler(90, 0, 0) * euler(0, 0, 90));

    loose.setParent(c.parent, true);
    EXPECT_EQ(loose.parent(), c.parent);
    EXPECT_TRUE(near(loose.position(), {7.0f, -3.0f, -1.0f}));
    EXPECT_TRUE(near(loose.forward(), -kUp));
    EXPECT_TRUE(near(loose.up(), kForward));
    // The same world pose as the chain's child, so the same local pose.
    EXPECT_TRUE(near(loose.localPosition(), {1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(sameRotation(loose.localRotation(), euler(0, 0, 90)));

    loose.setParent(nullptr, true);
    EXPECT_EQ(loose.parent(), nullptr);
    EXPECT_TRUE(near(loose.localPosition(), {7.0f, -3.0f, -1.0f}));
    EXPECT_TRUE(near(loose.up(), kForward));
}

TEST_F(TransformTest, ReparentingKeepingTheWorldPoseKeepsTheWorldSize) {
    Transform& big = make("Big");
    big.setLocalScale({2.0f, 4.0f, 2.0f});
    big.setPosition({10.0f, 0.0f, 0.0f});
    Transform& loose = make("Loose");
    loose.setLocalScale({1.0f, 2.0f, 3.0f});

    loose.setParent(&big, true);
    EXPECT_TRUE(near(loose.localScale(), {0.5f, 0.5f, 1.5f}));
    EXPECT_TRUE(near(loose.lossyScale(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(near(loose.position(), {0.0f, 0.0f, 0.0f}));

    loose.setParent(nullptr, true);
    EXPECT_TRUE(near(loose.localScale(), {1.0f, 2.0f, 3.0f}));

    // Without keeping the pose the local scale carries over and the world size follows the parent.
    loose.setParent(&big, false);
    EXPECT_TRUE(near(loose.lossyScale(), {2.0f, 8.0f, 6.0f}));
}

TEST_F(TransformTest, ReparentingWithoutKeepingTheWorldPoseCarriesTheLocalPoseOver) {
    const Chain c = chain();
    Transform& loose = make("Loose");
    loose.setPosition({1.0f, 1.0f, 1.0f});
    loose.setEulerAngles({0.0f, 0.0f, 90.0f});

    loose.setParent(c.parent, false);
    EXPECT_TRUE(near(loose.localPosition(), {1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(sameRotation(loose.localRotation(), euler(0, 0, 90)));
    // Now where the chain's child is.
    EXPECT_TRUE(near(loose.position(), c.child->position()));
    EXPECT_TRUE(near(loose.forward(), -kUp));
    EXPECT_TRUE(near(loose.up(), kForward));
}

TEST_F(TransformTest, LookAtUnderATurnedParentPointsForwardAtTheTargetWithUpKeptUp) {
    const Chain c = chain();
    Transform& viewer = make("Viewer", c.grand);
    viewer.setLocalPosition({0.0f, 1.0f, 0.0f});
    const Vec3 target(4.0f, 1.0f, 3.0f);  // five away, level with the viewer
    viewer.lookAt(target);
    EXPECT_TRUE(near(viewer.forward(), Vec3(0.8f, 0.0f, 0.6f)));
    EXPECT_TRUE(near(viewer.up(), kUp));
    EXPECT_TRUE(near(viewer.right(), Vec3(0.6f, 0.0f, -0.8f)));
    // The grandparent's yaw is undone in the local pose.
    EXPECT_TRUE(sameRotation(viewer.localRotation(), glm::inverse(euler(0, 90, 0)) * lookRotation({0.8f, 0, 0.6f})));

    // Down at a point below, and with a sideways up.
    c.child->lookAt(c.child->position() + Vec3(0.0f, -2.0f, 0.0f), kForward);
    EXPECT_TRUE(near(c.child->forward(), -kUp));
    EXPECT_TRUE(near(c.child->up(), kForward));
    const Vec3 before = viewer.forward();
    viewer.lookAt(viewer.position());  // no direction: nothing turns
    EXPECT_TRUE(near(viewer.forward(), before));
}

TEST_F(TransformTest, RotatingTurnsAboutOwnAxesOrTheWorlds) {
    Transform& parent = make("Parent");
    parent.setEulerAngles({0.0f, 90.0f, 0.0f});
    Transform& child = make("Child", &parent);
    child.setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    ASSERT_TRUE(near(child.forward(), -kUp));
    ASSERT_TRUE(near(child.up(), kRight));

    child.rotate({0.0f, 0.0f, 90.0f}, true);  // a roll about its own forward
    EXPECT_TRUE(near(child.forward(), -kUp));
    EXPECT_TRUE(near(child.up(), kForward));

    child.rotate({0.0f, 90.0f, 0.0f}, false);  // a yaw about the world's up
    EXPECT_TRUE(near(child.forward(), -kUp));
    EXPECT_TRUE(near(child.up(), kRight));

    Transform& orbiting = make("Orbiting");
    orbiting.setPosition({0.0f, 0.0f, 5.0f});
    orbiting.rotateAround({0.0f, 0.0f, 0.0f}, kUp, 90.0f);
    EXPECT_TRUE(near(orbiting.position(), {5.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(near(orbiting.forward(), kRight));

    child.translate(kForward, true);  // one along its own forward: straight down
    EXPECT_TRUE(near(child.position(), -kUp));
}

struct EulerCase {
    const char* name;
    Vec3 degrees;
    Vec3 forward;
    Vec3 up;
};
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << c.name << ": (" << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z << ") degrees";
}

class TransformEuler : public TransformTest, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(TransformEuler, DegreesTurnRollThenPitchThenYaw) {
    const EulerCase& c = GetParam();
    Transform& t = make("Turned");
    t.setLocalEulerAngles(c.degrees);
    EXPECT_TRUE(near(t.forward(), c.forward));
    EXPECT_TRUE(near(t.up(), c.up));
    Transform& again = make("Again");
    again.setEulerAngles(t.eulerAngles());
    EXPECT_TRUE(sameRotation(again.rotation(), t.rotation()));
    for (float a : {t.eulerAngles().x, t.eulerAngles().y, t.eulerAngles().z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST_P(TransformEuler, WorldDegreesHoldUnderATurnedParent) {
    const EulerCase& c = GetParam();
    Transform& parent = make("Parent");
    parent.setEulerAngles({30.0f, 90.0f, 45.0f});
    Transform& child = make("Child", &parent);
    child.setEulerAngles(c.degrees);
    EXPECT_TRUE(near(child.forward(), c.forward));
    EXPECT_TRUE(near(child.up(), c.up));
    EXPECT_TRUE(sameRotation(child.rotation(), euler(c.degrees)));
}

INSTANTIATE_TEST_SUITE_P(
    Angles, TransformEuler,
    ::testing::Values(EulerCase{"Yaw", {0, 90, 0}, kRight, kUp}, EulerCase{"YawLeft", {0, -90, 0}, -kRight, kUp},
                      EulerCase{"Pitch", {90, 0, 0}, -kUp, kForward}, EulerCase{"Roll", {0, 0, 90}, kForward, -kRight},
                      EulerCase{"PitchThenYaw", {90, 90, 0}, -kUp, kRight},
                      EulerCase{"RollThenYaw", {0, 90, 90}, kRight, kForward},
                      EulerCase{"RollThenPitch", {90, 0, 90}, -kUp, -kRight},
                      EulerCase{"RollPitchYaw", {90, 90, 90}, -kUp, kForward},
                      EulerCase{"HalfPitchThenYaw", {45, 90, 0}, glm::normalize(Vec3(1, -1, 0)),
                                glm::normalize(Vec3(1, 1, 0))}),
    testing::CaseName{});

// The physics reads a world pose in one walk; it must be the three calls' answer to the bit.
TEST_F(TransformTest, WorldPoseInOneWalkIsTheSameToTheBit) {
    Transform* parent = nullptr;
    std::vector<Transform*> chain;
    for (int i = 0; i < 7; ++i) {
        SceneObject& o = engine.scene().createObject("link" + std::to_string(i), parent);
        o.transform().setLocalPosition({0.3f * i, -1.1f + i, 2.0f - 0.7f * i});
        o.transform().setLocalEulerAngles({17.0f * i, 33.0f - 9.0f * i, 5.0f + 11.0f * i});
        o.transform().setLocalScale({1.0f + 0.1f * i, 0.9f, i % 2 ? -1.3f : 1.2f});
        parent = &o.transform();
        chain.push_back(parent);
    }
    for (const Transform* t : chain) {
        Vec3 position, scale;
        Quat rotation;
        t->worldPose(position, rotation, scale);
        EXPECT_EQ(position, t->position()) << t->object().name();
        EXPECT_EQ(rotation, t->rotation()) << t->object().name();
        EXPECT_EQ(scale, t->lossyScale()) << t->object().name();
    }
}

// Stamps say what changed since a cache closed a generation: the changed transform, and the
// subtree stamps of its ancestors, never its siblings or children.
TEST_F(TransformTest, AChangeStampsItselfAndItsAncestorsAfterTheClosedGeneration) {
    Scene& scene = engine.scene();
    SceneObject& root = scene.createObject("root");
    SceneObject& left = scene.createObject("left", &root.transform());
    SceneObject& right = scene.createObject("right", &root.transform());
    SceneObject& leaf = scene.createObject("leaf", &left.transform());
    const uint64_t closed = scene.closePoseGeneration();
    EXPECT_LE(root.transform().subtreePoseStamp(), closed);

    leaf.transform().setLocalPosition({1, 2, 3});
    EXPECT_GT(leaf.transform().poseStamp(), closed);
    EXPECT_GT(left.transform().subtreePoseStamp(), closed);
    EXPECT_GT(root.transform().subtreePoseStamp(), closed);
    EXPECT_LE(left.transform().poseStamp(), closed);
    EXPECT_LE(root.transform().poseStamp(), closed);
    EXPECT_LE(right.transform().subtreePoseStamp(), closed);

    // A second change in the same generation, a new parent and a layer all stamp as well.
    const uint64_t again = scene.closePoseGeneration();
    right.setLayer(3);
    EXPECT_GT(right.transform().poseStamp(), again);
    EXPECT_GT(root.transform().subtreePoseStamp(), again);
    SceneObject& other = scene.createObject("other");
    const uint64_t third = scene.closePoseGeneration();
    left.transform().setParent(&other.transform());
    EXPECT_GT(left.transform().poseStamp(), third);
    EXPECT_GT(other.transform().subtreePoseStamp(), third);
}

}  // namespace
}  // namespace tl

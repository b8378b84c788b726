// Euler order, handedness and the clamped helpers.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/math.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Checks the conventions behind the rotation helpers and the limits of the scalar ones. Rotations
// are judged by where they send the axis vectors, compared component by component within a
// tolerance, since the same rotation can be written in several ways. The table-driven tests print
// their cases through PrintTo so that a failure can be read.
void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Math, PositiveYawTurnsForwardToTheRightAndPositivePitchLooksDown) {
    expectNear(euler(0, 90, 0) * axis::forward, axis::right);
    expectNear(euler(90, 0, 0) * axis::forward, -axis::up);
    expectNear(euler(0, 0, 90) * axis::right, axis::up);
}

TEST(Math, EulerIsAppliedRollThenPitchThenYaw) {
    const Quat combined = euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so this product rolls by 50, then pitches by
    // 30, then yaws by 40.
    const Quat manual = euler(0, 40, 0) * euler(30, 0, 0) * euler(0, 0, 50);
    expectNear(combined * axis::forward, manual * axis::forward);
    expectNear(combined * axis::up, manual * axis::up);
}

struct EulerCase {
    const char* name;
    Vec3 degrees;
};
// GoogleTest finds this overload through the namespace of the type and uses it in place of a dump
// of the raw bytes.
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << c.name << ": (" << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z << ") degrees";
}
class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// Compares rotations instead of angles, because different triples can mean the same rotation. A
// pitch of 90 is the extreme case, where yaw and roll turn about the same line and can't be told
// apart. The angles themselves only have to lie from 0 up to but not including 360, so a pitch of
// -45 can't come back as it was given.
TEST_P(EulerRoundTrip, AnglesRebuildTheSameRotation) {
    const Quat q = euler(GetParam().degrees);
    const Quat back = euler(eulerAngles(q));
    EXPECT_LT(angleBetween(q, back), 1e-2f);
    const Vec3 angles = eulerAngles(q);
    for (float a : {angles.x, angles.y, angles.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{"None", {0, 0, 0}}, EulerCase{"AllThree", {10, 20, 30}},
                                           EulerCase{"NegativePitch", {-45, 170, 5}},
                                           EulerCase{"NegativeYaw", {80, -90, 0}},
                                           EulerCase{"AlmostAFullTurn", {0, 359, 0}},
                                           EulerCase{"StraightDown", {90, 30, 0}}),
                         testing::CaseName{});

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
    const Vec3 direction = glm::normalize(Vec3(1, 2, -3));
    expectNear(lookRotation(direction) * axis::forward, direction);
    // A zero vector has no direction, so the result is the identity rotation.
    EXPECT_LT(angleBetween(lookRotation(Vec3(0.0f)), identityRotation()), 1e-4f);
    expectNear(lookRotation(axis::up) * axis::forward, axis::up);  // straight up does not break
}

// The expected delta is target minus current with whole turns removed, above -180 and up to 180.
// From 350 to 10 is -340, plus 360 gives 20. From 720 to 45 is -675, plus 720 gives 45.
struct AngleCase {
    const char* name;
    float current, target, delta;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name << ": from " << c.current << " to " << c.target << " is " << c.delta;
}
class DeltaAngleTest : public ::testing::TestWithParam<AngleCase> {};
TEST_P(DeltaAngleTest, ShortestSignedDifference) {
    EXPECT_NEAR(deltaAngle(GetParam().current, GetParam().target), GetParam().delta, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Cases, DeltaAngleTest,
                         ::testing::Values(AngleCase{"QuarterTurn", 0, 90, 90}, AngleCase{"AcrossZeroUp", 350, 10, 20},
                                           AngleCase{"AcrossZeroDown", 10, 350, -20},
                                           AngleCase{"HalfTurnIsPositive", 0, 180, 180},
                                           AngleCase{"WholeTurnsDropped", 720, 45, 45},
                                           AngleCase{"HalfTurnFromNegative", -90, 90, 180}),
                         testing::CaseName{});

// Whole turns go first: 370 becomes 10 and -400 becomes -40, both within the limits. Clamping
// straight away would give 60 and -60.
TEST(Math, ClampAngleWrapsWholeTurnsBeforeClamping) {
    EXPECT_FLOAT_EQ(clampAngle(370, -60, 60), 10);
    EXPECT_FLOAT_EQ(clampAngle(-400, -60, 60), -40);
    EXPECT_FLOAT_EQ(clampAngle(100, -60, 60), 60);
}

TEST(Math, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(moveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(moveTowards(1.0f, -1.0f, 0.5f), 0.5f);
    // The vector (3, 4, 0) has length 5, so a step of 1 covers a fifth of it: (0.6, 0.8, 0). The
    // limit applies to the length, not to each component, and a step of 10 stops at the target.
    expectNear(moveTowards(Vec3(0), Vec3(3, 4, 0), 1.0f), Vec3(0.6f, 0.8f, 0));
    expectNear(moveTowards(Vec3(0), Vec3(3, 4, 0), 10.0f), Vec3(3, 4, 0));
}

// A parameter outside 0 to 1 gives the nearer end, not a value beyond it: 2.0 would otherwise lead
// to 6.
TEST(Math, LerpClampsItsParameter) {
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
}

}  // namespace
}  // namespace tl

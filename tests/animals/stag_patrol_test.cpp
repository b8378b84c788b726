// The stags' waypoint patrol: legs in order, each class's waits, the arrival radius, degenerate routes, frozen runs and scaled time.
#include <ostream>
#include <vector>

#include "animals/stag_ground.hpp"

namespace tl::testing {
namespace {

struct PatrolCase {
    StagClass kind;
    /// Index after each wait, in order, and the wait that preceded it.
    std::vector<float> numbers;
    std::vector<float> waits;
};
void PrintTo(const PatrolCase& c, std::ostream* os) { *os << stagClassName(c.kind); }

class StagPatrol : public StagGround, public ::testing::WithParamInterface<PatrolCase> {};

TEST_P(StagPatrol, VisitsItsPointsInOrderWaitingEachClassesWaitAfterTheFirstFrameInside) {
    const PatrolCase& c = GetParam();
    place(c.kind);
    float last = number();
    double insideSince = -1.0;
    std::vector<float> numbers;
    std::vector<double> waited;
    for (int frame = 0; frame < 120 * 60 && numbers.size() < c.numbers.size(); ++frame) {
        engine.frame(kFrame);
        const double now = engine.time().time;
        if (number() != last) {
            numbers.push_back(number());
            waited.push_back(insideSince < 0.0 ? -1.0 : now - insideSince);
            last = number();
            insideSince = -1.0;
        } else if (insideSince < 0.0 && distance() < 3.0f) {
            insideSince = now;
        }
    }
    ASSERT_EQ(numbers, c.numbers);
    for (size_t i = 0; i < c.waits.size(); ++i) {
        EXPECT_GE(waited[i], c.waits[i] - 1e-4) << "wait " << i;
        EXPECT_LT(waited[i], c.waits[i] + kFrame + 1e-4) << "wait " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Classes, StagPatrol,
    ::testing::Values(PatrolCase{StagClass::controller, {1, 2, 3, 4, 1, 2}, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
                      PatrolCase{StagClass::snow, {1, 2, 3, 4, 1, 2}, {4, 3.8f, 4, 3.8f, 3, 3.8f}},
                      PatrolCase{StagClass::walking, {1, 2, 3, 4, 1, 2}, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
                      // No first leg: it walks to target2 at once and comes home to target1 last.
                      PatrolCase{StagClass::headShot, {2, 3, 4, 1, 2}, {3.8f, 4, 3.8f, 3, 3.8f}}),
    [](const auto& info) { return std::string(stagClassName(info.param.kind)); });

TEST_F(StagGround, TheHeadShotStagSetsOffForTarget2AndNeverForTarget1First) {
    place(StagClass::headShot);
    const float start = flatDistance("Stag1", "Waypoint2");
    frames(30);
    EXPECT_LT(flatDistance("Stag1", "Waypoint2"), start - 1.0f);
    EXPECT_TRUE(playing("walk"));
    EXPECT_EQ(number(), 1.0f);
}

struct RadiusCase {
    std::string name;
    float distance;
    bool moves;
    bool arrives;
};
void PrintTo(const RadiusCase& c, std::ostream* os) { *os << c.name; }

class StagArrival : public StagGround, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(StagArrival, AStartPointAtTheRadiusNeitherDrawsTheStagOnNorCountsAsReached) {
    Layout layout;
    layout.startElsewhere = true;
    layout.start = {0.0f, 0.0f, 0.0f};
    layout.waypoints[0] = {0.0f, 0.0f, GetParam().distance};
    place(StagClass::controller, layout);
    frames(1);
    const bool moved = glm::length(position("Stag1")) > 1e-4f;
    EXPECT_EQ(moved, GetParam().moves);
    seconds(3.5);
    EXPECT_EQ(number() == 1.0f, GetParam().arrives);
    if (!GetParam().moves && !GetParam().arrives) {
        EXPECT_LT(glm::length(position("Stag1")), 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, StagArrival,
                         ::testing::Values(RadiusCase{"ExactlyThree", 3.0f, false, false},
                                           RadiusCase{"JustInside", 2.999f, false, true},
                                           RadiusCase{"JustOutside", 3.001f, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StagGround, WithOnlyAStartPointTheStagWaitsThereAndStays) {
    Layout layout;
    layout.waypointCount = 1;
    place(StagClass::controller, layout);
    const Vec3 start = position("Stag1");
    seconds(10.0);
    EXPECT_EQ(number(), 1.0f);
    EXPECT_LT(glm::distance(position("Stag1"), start), 1e-4f);
    EXPECT_TRUE(playing("idle1"));
}

TEST_F(StagGround, OnCoincidentWaypointsTheStagStandsAndTheLegsStillChangeAfterEachWait) {
    Layout layout;
    layout.waypoints = {Vec3{5, 0, 20}, Vec3{5, 0, 20}, Vec3{5, 0, 20}, Vec3{5, 0, 20}};
    place(StagClass::controller, layout);
    std::vector<float> numbers;
    std::vector<double> at;
    float last = number();
    while (engine.time().time < 12.0) {
        engine.frame(kFrame);
        if (number() != last) {
            last = number();
            numbers.push_back(last);
            at.push_back(engine.time().time);
        }
        ASSERT_LT(glm::distance(position("Stag1"), Vec3(5, 0, 20)), 1e-4f);
    }
    ASSERT_GE(numbers.size(), 4u);
    EXPECT_EQ(std::vector<float>(numbers.begin(), numbers.begin() + 4), (std::vector<float>{1, 2, 3, 4}));
    // Each leg's point is reached on the frame after its index appears, so its wait starts then.
    EXPECT_NEAR(at[0], 3.0, 1.5 * kFrame);
    EXPECT_NEAR(at[1], at[0] + 2.8, 1.5 * kFrame);
    EXPECT_NEAR(at[2], at[1] + 3.0, 1.5 * kFrame);
    // Leg 3's wait (2.8 s) is shorter than leg 2's (3 s): the waits leg 2 kept starting until
    // its index changed still end afterwards and put the index back to 3, so 4 shows only
    // once the last of them is over.
    EXPECT_GE(at[3], at[2] + 3.0 - 1e-4);
    EXPECT_LT(at[3], at[2] + 3.0 + 1.5 * kFrame);
}

TEST_F(StagGround, WhileTheRunIsNotLiveTheStagOnlyFollowsTheGround) {
    place(StagClass::controller);
    frames(2);
    GUI_ControllerState::gameover = true;
    const Vec3 before = position("Stag1");
    stag().transform().setPosition(before + Vec3(0.0f, 4.0f, 0.0f));
    const float index = number();
    seconds(8.0);
    EXPECT_NEAR(position("Stag1").y, 0.0f, 1e-5f);
    EXPECT_LT(glm::distance(position("Stag1"), before), 1e-4f);
    // The wait started on arrival kept counting: the index moved on, but the stag did not.
    EXPECT_EQ(index, 0.0f);
    EXPECT_EQ(number(), 1.0f);
}

TEST_F(StagGround, AWaitStartedWhileTimeStandsStillNeverEnds) {
    place(StagClass::walking);
    engine.setTimeScale(0.0f);
    for (int i = 0; i < 600; ++i) engine.frame(kFrame);
    EXPECT_EQ(number(), 0.0f);
    EXPECT_TRUE(playing("idle1"));
}

TEST_F(StagGround, WaitsRunInScaledGameTime) {
    place(StagClass::walking);
    engine.setTimeScale(2.0f);
    // W0 is 3 s of game time: 1.5 s of frames at double speed.
    frames(85);
    EXPECT_EQ(number(), 0.0f);
    frames(10);
    EXPECT_EQ(number(), 1.0f);
}

}  // namespace
}  // namespace tl::testing

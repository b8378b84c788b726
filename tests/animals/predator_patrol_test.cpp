// The predators' rounds: each patrolling class's legs, clips and waits, a round of one point, the standing wolf, the roaming bears' tours, and frozen runs.
#include <algorithm>
#include <ostream>
#include <vector>

#include "animals/predator_ground.hpp"

namespace tl::testing {
namespace {

// Drives predators over flat ground frame by frame and compares what they do with tables of
// expected stops, clips and waits. Each case struct names a behaviour class, the fixture places it
// with a layout of points, and the test then samples position, clip and patrol index after every
// frame. Patrol cases watch the index change, roaming cases watch the bear land on stops, and
// frozen cases set the shared run flags and expect nothing but ground following. Those flags are
// static state, so a test must set them after placing the animal and stepping its first frame.
struct PatrolCase {
    PredatorClass kind;
    std::string idleA;
    std::string idleB;
    /// Index after each wait, in order, and the wait that preceded it.
    std::vector<float> numbers;
    // Entry i is the time spent near the point before the index became numbers[i], so both lists
    // run in step.
    std::vector<float> waits;
};
void PrintTo(const PatrolCase& c, std::ostream* os) { *os << predatorClassName(c.kind); }

class PredatorPatrol : public PredatorGround, public ::testing::WithParamInterface<PatrolCase> {
protected:
    // The generic lambda lets one accessor serve patrol classes of different types, provided each
    // calls its field number.
    float number() { return patrolField([](auto& b) { return b.number; }); }
    float distance() { return patrolField([](auto& b) { return b.distance; }); }
};

// Times each wait from outside the behaviour: the clock starts on the first frame within 3 units
// of the current point and stops on the frame the index changes. The expected lists are compared
// only after the loop, so a stalled animal shows up as a short list.
TEST_P(PredatorPatrol, VisitsItsPointsInOrderWithItsIdleClipsAndWaits) {
    const PatrolCase& c = GetParam();
    place(c.kind);
    float last = number();
    // A negative value means the animal has not yet come near the current point.
    double insideSince = -1.0;
    std::vector<float> numbers;
    std::vector<double> waited;
    std::vector<std::string> idles;
    bool walked = false;
    // The frame limit ends the loop for an animal that stops advancing.
    for (int frame = 0; frame < 120 * 60 && numbers.size() < c.numbers.size(); ++frame) {
        engine.frame(kFrame);
        walked = walked || playing("walk");
        const double now = engine.time().time;
        // The index change is tested before the distance. On the frame of a change only the
        // finished wait is recorded, and the approach to the new point is looked for from the next
        // frame on.
        if (number() != last) {
            numbers.push_back(number());
            // An index that moved on without the animal being seen near its point gives -1, which
            // fails the lower bound below.
            waited.push_back(insideSince < 0.0 ? -1.0 : now - insideSince);
            last = number();
            insideSince = -1.0;
        } else if (insideSince < 0.0 && distance() < 3.0f) {
            insideSince = now;
            // The clip is sampled once, on the arrival frame, and "?" stands for neither idle clip
            // so that the comparison below fails visibly.
            idles.push_back(playing(c.idleA.c_str()) ? c.idleA : playing(c.idleB.c_str()) ? c.idleB : "?");
        }
    }
    EXPECT_TRUE(walked);
    ASSERT_EQ(numbers, c.numbers);
    for (size_t i = 0; i < c.waits.size(); ++i) {
        EXPECT_GE(waited[i], c.waits[i] - 1e-4) << "wait " << i;
        // A change can be seen only at a frame's end, so a wait may run up to one frame long. A
        // wait of 2.8 passes from 2.7999 up to 2.8001 plus one frame.
        EXPECT_LT(waited[i], c.waits[i] + kFrame + 1e-4) << "wait " << i;
    }
    // Start point and target3 show idle A, target2 and target4 idle B.
    ASSERT_GE(idles.size(), 4u);
    EXPECT_EQ(idles[0], c.idleA);
    EXPECT_EQ(idles[1], c.idleB);
    EXPECT_EQ(idles[2], c.idleA);
    EXPECT_EQ(idles[3], c.idleB);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, PredatorPatrol,
    ::testing::Values(
        PatrolCase{PredatorClass::wolf, "idleNormal", "howl", {1, 2, 3, 4, 1, 2}, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
        PatrolCase{PredatorClass::patrollingWolf, "idleNormal", "howl", {1, 2, 3, 4, 1, 2},
                   {3, 2.8f, 3, 2.8f, 2, 2.8f}},
        PatrolCase{PredatorClass::lion, "idle", "idle", {1, 2, 3, 4, 1, 2}, {3, 2.8f, 3, 2.8f, 2, 2.8f}},
        PatrolCase{PredatorClass::snowBear, "idle4Legs", "idle4Legs", {1, 2, 3, 4, 1, 2}, {2, 2.5f, 2, 2.5f, 2, 2.5f}}),
    [](const auto& info) { return std::string(predatorClassName(info.param.kind)); });

class PredatorOnePointRound : public PredatorPatrol {};

TEST_P(PredatorOnePointRound, AWaypointListOfOnePointKeepsTheAnimalStandingThereRoundTheLegs) {
    const PatrolCase& c = GetParam();
    Layout layout;
    // The animal starts 10 units from the single point, so it has to walk at least 7 before it is
    // within the 3-unit radius and its first wait can begin.
    layout.startElsewhere = true;
    layout.start = {0.0f, 0.0f, 10.0f};
    layout.waypoints.fill({0.0f, 0.0f, 20.0f});
    place(c.kind, layout);
    ASSERT_TRUE(runUntil([&] { return number() == 1.0f; }, 10.0));
    const Vec3 standing = position("Beast1");
    EXPECT_LT(glm::distance(standing, layout.waypoints[0]), 3.0f);
    std::vector<float> numbers{number()};
    // Thirty seconds at sixty frames a second leaves ample room for the four further index changes
    // compared below, as the waits in the table above are 3 seconds at most.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        engine.frame(kFrame);
        if (number() != numbers.back()) numbers.push_back(number());
    }
    // Every leg's point is already inside the radius: each wait follows the last at once.
    EXPECT_EQ(std::vector<float>(numbers.begin(), numbers.begin() + 5), (std::vector<float>{1, 2, 3, 4, 1}));
    EXPECT_LT(glm::distance(position("Beast1"), standing), 1e-4f);
    EXPECT_FALSE(playing("walk"));
}

// The expected numbers and waits stay empty because this test reads only the class from its case.
INSTANTIATE_TEST_SUITE_P(Classes, PredatorOnePointRound,
                         ::testing::Values(PatrolCase{PredatorClass::wolf, "idleNormal", "howl", {}, {}},
                                           PatrolCase{PredatorClass::patrollingWolf, "idleNormal", "howl", {}, {}},
                                           PatrolCase{PredatorClass::lion, "idle", "idle", {}, {}},
                                           PatrolCase{PredatorClass::snowBear, "idle4Legs", "idle4Legs", {}, {}}),
                         [](const auto& info) { return std::string(predatorClassName(info.param.kind)); });

TEST_F(PredatorGround, TheStandingWolfNeverMovesAndShowsItsDefaultClip) {
    Layout layout;
    layout.waypoints[0] = {4.0f, 0.0f, 12.0f};
    place(PredatorClass::standingWolf, layout);
    // Lifted 1.5 above its point. The distance below includes height, so the check passes only if
    // the wolf comes back down to the ground without drifting sideways.
    beast().transform().setPosition({4.0f, 1.5f, 12.0f});
    seconds(20.0);
    EXPECT_LT(glm::distance(position("Beast1"), layout.waypoints[0]), 1e-4f);
    EXPECT_TRUE(playing("idleNormal"));
}

// Roaming: the tour way3, way1, way2, way3 … with the stop numbers the start step drew,
// replaced here so each case is the same whatever the engine's random numbers.
struct TourCase {
    std::string name;
    PredatorClass kind;
    // Stop numbers for way1, way2 and way3 in that order; the tour begins with the last of them.
    std::array<int, 3> ways;
    /// The stops landed on, in order (consecutive equal stops are one landing).
    std::vector<int> visits;
};
void PrintTo(const TourCase& c, std::ostream* os) { *os << c.name; }

class BearRoamingTour : public PredatorGround, public ::testing::WithParamInterface<TourCase> {
protected:
    // Call this after the first frame, since the start step draws its own numbers and would
    // overwrite these. The current target has to be replaced along with the numbers, or the bear
    // would first walk to the stop it drew. Path 0 with way3 as target is the same state the start
    // step leaves.
    template <class Bear>
    void setWays(const std::array<int, 3>& ways) {
        auto& bear = behaviour<Bear>("Beast1");
        bear.way1 = ways[0];
        bear.way2 = ways[1];
        bear.way3 = ways[2];
        bear.path = 0;
        bear.player = findStop(engine.scene(), ways[2]);
        bear.targetPosition = bear.player->transform().position();
    }
};

TEST_P(BearRoamingTour, LandsOnTheStopsInTourOrderWalkingAllTheWay) {
    const TourCase& c = GetParam();
    Layout layout;
    layout.stops = {Vec3{-10, 0, 20}, Vec3{10, 0, 20}, Vec3{0, 0, 32}};
    layout.waypoints[0] = {0.0f, 0.0f, 5.0f};
    place(c.kind, layout);
    frames(1);
    if (c.kind == PredatorClass::runStoppingBear) {
        setWays<BearEnemy>(c.ways);
    } else {
        setWays<BearEnemy1>(c.ways);
    }
    std::vector<int> visits;
    // Runs until one landing more than expected or 2400 frames. In the one-stop cases a second
    // landing would end the loop early and fail the size check below, so passing means the bear
    // stayed put for the full time.
    for (int frame = 0; frame < 40 * 60 && visits.size() < c.visits.size() + 1; ++frame) {
        engine.frame(kFrame);
        EXPECT_TRUE(clips().isPlaying("walk")) << "frame " << frame;
        for (int stop = 1; stop <= 3; ++stop) {
            Vec3 d = position("Beast1") - layout.stops[static_cast<size_t>(stop - 1)];
            d.y = 0.0f;
            // The tolerance is far smaller than a walking step, so a landing counts only if the
            // bear ends a frame on the stop itself, not merely passing over it.
            if (glm::length(d) < 1e-4f && (visits.empty() || visits.back() != stop)) visits.push_back(stop);
        }
        // Stops at the first failure, so a wrong clip is reported once instead of on every
        // remaining frame.
        if (::testing::Test::HasFailure()) break;
    }
    // Keeps the iterator inside the list when the bear made too few landings; three of five then
    // compare as unequal lists.
    const auto landed = static_cast<long>(std::min(visits.size(), c.visits.size()));
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + landed), c.visits);
    if (c.visits.size() == 1) {
        // One stop for the whole tour: the bear stays on it, walking on the spot.
        EXPECT_EQ(visits.size(), 1u);
        seconds(5.0);
        Vec3 d = position("Beast1") - layout.stops[static_cast<size_t>(c.visits[0] - 1)];
        d.y = 0.0f;
        EXPECT_LT(glm::length(d), 1e-4f);
        EXPECT_TRUE(clips().isPlaying("walk"));
    }
}

// The expected visits are the order way3, way1, way2 repeated, with neighbouring repeats merged.
// Ways {2, 3, 3} give 3, 2, 3, 3, 2, which is seen as 3, 2, 3, 2.
INSTANTIATE_TEST_SUITE_P(
    Ways, BearRoamingTour,
    ::testing::Values(
        TourCase{"BearEnemyAllDifferent", PredatorClass::runStoppingBear, {1, 2, 3}, {3, 1, 2, 3, 1}},
        TourCase{"BearEnemy1AllDifferent", PredatorClass::roamingBear, {1, 2, 3}, {3, 1, 2, 3, 1}},
        TourCase{"BearEnemyAllOne", PredatorClass::runStoppingBear, {1, 1, 1}, {1}},
        TourCase{"BearEnemyAllTwo", PredatorClass::runStoppingBear, {2, 2, 2}, {2}},
        TourCase{"BearEnemy1AllThree", PredatorClass::roamingBear, {3, 3, 3}, {3}},
        TourCase{"BearEnemy1AllOne", PredatorClass::roamingBear, {1, 1, 1}, {1}},
        // Coinciding stops pass in the same frame.
        TourCase{"BearEnemyFirstTwoEqual", PredatorClass::runStoppingBear, {1, 1, 3}, {3, 1, 3, 1}},
        TourCase{"BearEnemy1LastTwoEqual", PredatorClass::roamingBear, {2, 3, 3}, {3, 2, 3, 2}},
        TourCase{"BearEnemy1FirstAndLastEqual", PredatorClass::roamingBear, {3, 1, 3}, {3, 1, 3, 1}}),
    [](const auto& info) { return info.param.name; });

// Three bears give nine draws. Only the range and the first target are checked, so the test holds
// for any random sequence.
TEST_F(PredatorGround, TheStartStepDrawsEachStopNumberFromOneToThree) {
    Layout layout;
    layout.count = 3;
    place(PredatorClass::roamingBear, layout);
    frames(1);
    for (const char* name : {"Beast1", "Beast2", "Beast3"}) {
        const auto& bear = behaviour<BearEnemy1>(name);
        for (int way : {bear.way1, bear.way2, bear.way3}) {
            EXPECT_GE(way, 1) << name;
            EXPECT_LE(way, 3) << name;
        }
        EXPECT_EQ(bear.path, 0);
        EXPECT_EQ(bear.player.get(), findStop(engine.scene(), bear.way3)) << name;
    }
}

// While the run is not live a predator does nothing but follow the ground: it neither
// moves, hears, bites nor dies; the roaming bear that stops the run does not even follow the ground.
struct FrozenCase {
    PredatorClass kind;
    bool followsGround;
};
void PrintTo(const FrozenCase& c, std::ostream* os) { *os << predatorClassName(c.kind); }

class FrozenRun : public PredatorGround, public ::testing::WithParamInterface<FrozenCase> {};

TEST_P(FrozenRun, OnlyGroundFollowingGoesOnWhileTheRunIsNotLive) {
    const FrozenCase& c = GetParam();
    Layout layout;
    // Everything close to the hunter, so any class that could would attack at once.
    layout.waypoints.fill({0.0f, 0.0f, 2.0f});
    layout.attackPoints.fill({0.0f, 0.0f, 2.0f});
    layout.bearAttackPoints.fill({0.0f, 0.0f, 2.0f});
    layout.stops = {Vec3{0, 0, 2}, Vec3{0, 0, 2}, Vec3{0, 0, 2}};
    place(c.kind, layout);
    // The zones clear the shared name when they start, on the first frame.
    frames(1);
    GUI_ControllerState::gameover = true;
    FPSInputControllerState::firestatus = true;
    // The hit is left pending while the run is frozen. It must come after the first frame, which
    // would clear it.
    hitBody();
    // Off every layout point and 2 above the ground, so that any walking changes x or z, while
    // ground following shows in y alone.
    beast().transform().setPosition({1.0f, 2.0f, 6.0f});
    seconds(5.0);
    const Vec3 at = position("Beast1");
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 6.0f);
    EXPECT_FLOAT_EQ(at.y, c.followsGround ? 0.0f : 2.0f);
    EXPECT_FALSE(dead());
    EXPECT_EQ(health(), 100.0f);
    EXPECT_EQ(DragonCounterState::killedanimals, 0);
    // The hit that waited is taken on the first live frame.
    GUI_ControllerState::gameover = false;
    frames(1);
    EXPECT_TRUE(dead());
}

INSTANTIATE_TEST_SUITE_P(Classes, FrozenRun,
                         ::testing::Values(FrozenCase{PredatorClass::wolf, true},
                                           FrozenCase{PredatorClass::patrollingWolf, true},
                                           FrozenCase{PredatorClass::standingWolf, true},
                                           FrozenCase{PredatorClass::lion, true},
                                           FrozenCase{PredatorClass::snowBear, true},
                                           FrozenCase{PredatorClass::runStoppingBear, false},
                                           FrozenCase{PredatorClass::roamingBear, true}),
                         [](const auto& info) { return std::string(predatorClassName(info.param.kind)); });

}  // namespace
}  // namespace tl::testing

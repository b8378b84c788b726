// The predators' shot alarm: who hears the first shot and from how far, how long each stands alert, and the run along the attack points.
#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "animals/predator_ground.hpp"

namespace tl::testing {
namespace {

/// The points of `points` in the order the body first came inside `radius` of them, over `seconds`.
std::vector<int> reachedInOrder(PredatorGround& fixture, const std::function<void()>& frame, double seconds,
                                const std::function<Vec3()>& at, const std::vector<Vec3>& points,
                                float radius = 3.0f) {
    // Holds point numbers counted from 1, each listed at the first approach only.
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        // The position is read after the frame has run. Points that come within the radius in the
        // same frame are listed by number, so points closer together than the radius would not
        // show the true order.
        frame();
        for (size_t p = 0; p < points.size(); ++p) {
            const int number = static_cast<int>(p) + 1;
            const bool seen = std::find(order.begin(), order.end(), number) != order.end();
            if (!seen && glm::distance(at(), points[p]) < radius) order.push_back(number);
        }
    }
    (void)fixture;
    return order;
}

// One row for each class that attacks after an alarm: the seconds it stands alert, the clip it
// plays meanwhile, and how many of the layout's attack points it runs before turning on the
// hunter.
struct AttackerCase {
    PredatorClass kind;
    float delay;
    std::string alertClip;
    int attackPoints;
};
void PrintTo(const AttackerCase& c, std::ostream* os) { *os << predatorClassName(c.kind); }

class AttackerAlarm : public PredatorGround, public ::testing::WithParamInterface<AttackerCase> {
protected:
    // The lion and the wolf keep this flag in unrelated components. Any kind other than lion is
    // read as Wolf_Controller, so a new class in the table needs a branch here and in bulletfire.
    bool attackmode() {
        return GetParam().kind == PredatorClass::lion ? behaviour<LionController>("Beast1").attackmode
                                                      : behaviour<Wolf_Controller>("Beast1").attackmode;
    }
    bool bulletfire() {
        return GetParam().kind == PredatorClass::lion ? behaviour<LionController>("Beast1").bulletfire
                                                      : behaviour<Wolf_Controller>("Beast1").bulletfire;
    }
};

TEST_P(AttackerAlarm, TheFirstShotStopsItForItsDelayThenItRunsItsAttackPointsAndComesForTheHunter) {
    const AttackerCase& c = GetParam();
    const Layout layout;
    place(c.kind, layout);
    seconds(4.0);  // past its first wait, on its way round
    // The flag is raised once and never lowered by the test, so the rest also shows that a lasting
    // signal does not restart the alarm.
    FPSInputControllerState::firestatus = true;
    frames(1);
    // Taken one frame after the shot, when the animal has already stopped; the standing check
    // below measures from here.
    const Vec3 stopped = position("Beast1");
    EXPECT_TRUE(bulletfire());
    EXPECT_FALSE(attackmode());
    EXPECT_TRUE(playing(c.alertClip.c_str()));
    // The two waits bracket the delay. For the wolf with 3 seconds, the checks fall at about 2.9
    // seconds, still alert, and at about 3.1, attacking.
    seconds(c.delay - 0.1);
    EXPECT_LT(glm::distance(position("Beast1"), stopped), 1e-4f);
    EXPECT_FALSE(attackmode());
    EXPECT_TRUE(playing(c.alertClip.c_str()));
    seconds(0.2);
    EXPECT_TRUE(attackmode());

    // Only the points this class uses are kept: all 5 for the wolf, the first 2 for the lion. The
    // expected order is then 1 up to that count.
    std::vector<Vec3> points(layout.attackPoints.begin(), layout.attackPoints.begin() + c.attackPoints);
    std::vector<int> expected(static_cast<size_t>(c.attackPoints));
    for (int i = 0; i < c.attackPoints; ++i) expected[static_cast<size_t>(i)] = i + 1;
    // Comparing the whole list catches a skipped point as well as a wrong order.
    EXPECT_EQ(reachedInOrder(*this, [&] { frames(1); }, 30.0, [&] { return position("Beast1"); }, points), expected);
    // Then the hunter, whom it bites and never leaves.
    EXPECT_LT(glm::length(position("Beast1")), 4.0f);
    EXPECT_LT(health(), 100.0f);
    EXPECT_FALSE(playing("walk"));
}

INSTANTIATE_TEST_SUITE_P(Classes, AttackerAlarm,
                         ::testing::Values(AttackerCase{PredatorClass::wolf, 3.0f, "idleLookAround", 5},
                                           AttackerCase{PredatorClass::lion, 2.0f, "idle", 2}),
                         [](const auto& info) { return std::string(predatorClassName(info.param.kind)); });

TEST_F(PredatorGround, EveryWolfHearsTheFirstShotAtAnyDistanceAndAttacksAlongItsOwnRoute) {
    Layout layout;
    layout.count = 3;
    layout.names = {"Near", "Far", "VeryFar"};
    place(PredatorClass::wolf, layout);
    // The two wolves are moved before the first frame, so they are already 150 and 300 units out
    // when the shot is fired.
    object("Far").transform().setPosition({0.0f, 0.0f, 150.0f});
    object("VeryFar").transform().setPosition({0.0f, 0.0f, 300.0f});
    frames(1);
    FPSInputControllerState::firestatus = true;
    // Just over the wolf's alert delay of 3 seconds, so all three must have gone over to the
    // attack together.
    seconds(3.1);
    for (const char* name : {"Near", "Far", "VeryFar"}) {
        EXPECT_TRUE(behaviour<Wolf_Controller>(name).attackmode) << name;
        EXPECT_TRUE(playing("run", name)) << name;
    }
}

TEST_F(PredatorGround, TheAlarmIsTakenOnceAndLaterFramesOfTheShotFlagChangeNothing) {
    const Layout layout;
    place(PredatorClass::wolf, layout);
    FPSInputControllerState::firestatus = true;
    // The shot flag stays up to the end of the test. A wolf that took the alarm afresh would stop
    // and play idleLookAround again during the next second.
    seconds(3.1);
    auto& wolf = behaviour<Wolf_Controller>("Beast1");
    ASSERT_TRUE(wolf.attackmode);
    // On the attack it neither stops to look round again nor takes up its round.
    const float before = glm::distance(position("Beast1"), layout.attackPoints[0]);
    seconds(1.0);
    EXPECT_TRUE(playing("run"));
    EXPECT_FALSE(playing("idleLookAround"));
    EXPECT_LT(glm::distance(position("Beast1"), layout.attackPoints[0]), before - 2.0f);
}

// Bear_Controller_Snow hears the shot only while the hunter is closer than 50.
struct HearingCase {
    std::string name;
    float hunterDistance;
    bool hears;
};
void PrintTo(const HearingCase& c, std::ostream* os) { *os << c.name << " (" << c.hunterDistance << ")"; }

class SnowBearHearing : public PredatorGround, public ::testing::WithParamInterface<HearingCase> {};

TEST_P(SnowBearHearing, HearsTheShotOnlyWithinFifty) {
    const HearingCase& c = GetParam();
    Layout layout;
    // With every waypoint on one spot the round leads nowhere, and the bear stays at the distance
    // the case asks for.
    layout.waypoints.fill({0.0f, 0.0f, c.hunterDistance});
    layout.hunter = {0.0f, 0.0f, 0.0f};
    place(PredatorClass::snowBear, layout);
    frames(1);
    FPSInputControllerState::firestatus = true;
    frames(1);
    auto& bear = behaviour<Bear_Controller_Snow>("Beast1");
    // Confirms the distance the bear itself measured. The cases sit only 0.1 from the limit, so a
    // small drift would otherwise test the wrong side.
    EXPECT_NEAR(bear.playerdistance, c.hunterDistance, 1e-3f);
    EXPECT_EQ(bear.bulletfire, c.hears);
    // A bear that heard the shot stands for 2 seconds and runs after that. One that did not must
    // still not be running.
    seconds(2.1);
    EXPECT_EQ(bear.runmode, c.hears);
    EXPECT_EQ(playing("run"), c.hears);
}

// The limit itself is out of hearing: 49.9 hears, 50 does not.
INSTANTIATE_TEST_SUITE_P(Distances, SnowBearHearing,
                         ::testing::Values(HearingCase{"Near", 20.0f, true}, HearingCase{"JustInside", 49.9f, true},
                                           HearingCase{"AtFifty", 50.0f, false},
                                           HearingCase{"JustOutside", 50.1f, false}, HearingCase{"Far", 120.0f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PredatorGround, ASnowBearOutOfHearingTakesTheAlarmTheMomentItsRoundBringsItWithinFifty) {
    Layout layout;
    // Its round runs from 70 units out to 30 and back.
    layout.waypoints = {Vec3{0, 0, 70}, Vec3{0, 0, 30}, Vec3{0, 0, 70}, Vec3{0, 0, 30}};
    place(PredatorClass::snowBear, layout);
    // The flag goes up while the bear is out of range and stays up, so what triggers the alarm
    // later is the distance alone.
    FPSInputControllerState::firestatus = true;
    auto& bear = behaviour<Bear_Controller_Snow>("Beast1");
    seconds(2.0);
    EXPECT_FALSE(bear.bulletfire);
    ASSERT_TRUE(runUntil([&] { return bear.bulletfire; }, 20.0));
    // The wait ends on the first frame with the alarm taken, so the measured distance can be below
    // 50 only by what one frame of walking covers.
    EXPECT_NEAR(bear.playerdistance, 50.0f, 0.1f);
    EXPECT_TRUE(playing("idle4Legs"));
    // It stands for the delay, then comes straight at the hunter.
    const Vec3 stopped = position("Beast1");
    // 1.9 seconds and then 0.2 more bracket the bear's delay of 2 seconds.
    seconds(1.9);
    EXPECT_LT(glm::distance(position("Beast1"), stopped), 1e-4f);
    seconds(0.2);
    EXPECT_TRUE(bear.runmode);
    // Lost health is the sign that the bear has arrived and bitten, which is why the bite clip is
    // checked right after it.
    ASSERT_TRUE(runUntil([&] { return health() < 100.0f; }, 30.0));
    EXPECT_TRUE(playing("2LegsBiteAttack"));
}

// BearEnemy1 acts on the shot at once, but only while the hunter is closer than 50.
struct ReachCase {
    std::string name;
    PredatorClass kind;
    float hunterDistance;
    bool attacks;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class RoamingBearAlarm : public PredatorGround, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(RoamingBearAlarm, OnTheFrameAfterTheShotABearWithinReachLeavesItsTour) {
    const ReachCase& c = GetParam();
    Layout layout;
    layout.waypoints[0] = {0.0f, 0.0f, c.hunterDistance};
    // Its tour is the spot it stands on, so roaming keeps it at the same distance.
    layout.stops.fill(layout.waypoints[0]);
    place(c.kind, layout);
    frames(1);
    FPSInputControllerState::firestatus = true;
    // Measured from the origin before the next frame, so that the difference to the value after it
    // is exactly one frame of movement.
    const float before = glm::length(position("Beast1"));
    frames(1);
    const float after = glm::length(position("Beast1"));
    if (c.attacks) {
        // The two classes name their running clip differently, and the capital letter matters.
        EXPECT_TRUE(playing(c.kind == PredatorClass::roamingBear ? "run" : "Run"));
        EXPECT_FALSE(playing("walk"));
    } else {
        // Out of reach the bear goes on with its tour, which is the spot it stands on, so it walks
        // without getting anywhere.
        EXPECT_TRUE(playing("walk"));
        EXPECT_NEAR(after, before, 0.1f);
    }
    // Only this class runs straight at the hunter. The other makes for an attack point first,
    // which need not bring it closer. More than 0.04 in one frame means more than 2.4 units a
    // second at 60 frames.
    if (c.kind == PredatorClass::roamingBear && c.attacks) {
        EXPECT_LT(after, before - 0.04f);
    }
}

// Both limits are strict: 49.9 and 79.9 attack, while exactly 50 and exactly 80 keep roaming.
INSTANTIATE_TEST_SUITE_P(
    Distances, RoamingBearAlarm,
    ::testing::Values(ReachCase{"BearEnemy1Within50", PredatorClass::roamingBear, 30.0f, true},
                      ReachCase{"BearEnemy1JustInside", PredatorClass::roamingBear, 49.9f, true},
                      ReachCase{"BearEnemy1At50", PredatorClass::roamingBear, 50.0f, false},
                      ReachCase{"BearEnemy1Beyond50", PredatorClass::roamingBear, 70.0f, false},
                      ReachCase{"BearEnemyWithin80", PredatorClass::runStoppingBear, 70.0f, true},
                      ReachCase{"BearEnemyJustInside", PredatorClass::runStoppingBear, 79.9f, true},
                      ReachCase{"BearEnemyAt80", PredatorClass::runStoppingBear, 80.0f, false},
                      ReachCase{"BearEnemyBeyond80", PredatorClass::runStoppingBear, 100.0f, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(PredatorGround, TheRunStoppingBearRunsOneOfItsFirstThreeAttackPointsThenTheFifthThenCharges) {
    Layout layout;
    layout.waypoints[0] = {0.0f, 0.0f, 30.0f};
    place(PredatorClass::runStoppingBear, layout);
    frames(1);
    FPSInputControllerState::firestatus = true;
    frames(1);
    auto& bear = behaviour<BearEnemy>("Beast1");
    // The first point is drawn, so the test reads which one it was and checks only that it lies
    // from 1 to 3.
    const int first = bear.attackpoint;
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 3);
    EXPECT_EQ(bear.point, 1);
    // Numbers 1 to 3 map to the entries 0 to 2. This does not carry on: number 5 is the entry with
    // index 3, as the check after the second leg shows.
    const Vec3 firstPoint = layout.bearAttackPoints[static_cast<size_t>(first - 1)];
    EXPECT_EQ(bear.attackposition, firstPoint);
    // The value of point tells the stages of the run apart, 1 on the way to the drawn point and 2
    // on the way to the fifth.
    ASSERT_TRUE(runUntil([&] { return bear.point == 2; }, 20.0));
    // It had landed on the first point, and the draw is not made again.
    EXPECT_EQ(bear.attackpoint, 5);
    EXPECT_FALSE(bear.runattack1);
    // From here on the bear aims at the hunter. It has already made one step of the charge in this
    // frame, so it is found 6 * kFrame away from the fifth point and not on it.
    ASSERT_TRUE(runUntil([&] { return bear.playertarget; }, 20.0));
    // Landed on the fifth, it charged in the same frame.
    EXPECT_NEAR(glm::distance(position("Beast1"), layout.bearAttackPoints[3]), 6.0f * kFrame, 1e-4f);
    ASSERT_TRUE(runUntil([&] { return playing("2LegsBiteAttack"); }, 10.0));
    EXPECT_LE(bear.distance, 3.0f);
    // At speed 6 a frame covers about 0.1, so a bear that bites as soon as it is within 3 stops at
    // no less than about 2.9. A smaller value would mean that it ran on.
    EXPECT_GT(bear.distance, 2.8f);
}

TEST_F(PredatorGround, TheRunStoppingBearRoamsAgainWhileTheHunterIsEightyOrMoreAway) {
    Layout layout;
    // At 75 the bear is within its reach of 80 and starts to attack, but its attack points at 120
    // lead it out again. The stops at 200 then keep it from coming back into reach.
    layout.waypoints[0] = {0.0f, 0.0f, 75.0f};
    layout.bearAttackPoints.fill({0.0f, 0.0f, 120.0f});
    layout.stops = {Vec3{0, 0, 200}, Vec3{0, 0, 200}, Vec3{0, 0, 200}};
    place(PredatorClass::runStoppingBear, layout);
    frames(1);
    FPSInputControllerState::firestatus = true;
    ASSERT_TRUE(runUntil([&] { return behaviour<BearEnemy>("Beast1").distance >= 80.0f; }, 10.0));
    // The wait ends on the frame in which the distance gets to 80; one more frame lets the bear
    // act on it.
    frames(1);
    EXPECT_TRUE(playing("walk"));
}

// Holds only the class, since a predator that ignores the shot has no delay, clip or limit to
// check.
struct DeafCase {
    PredatorClass kind;
};
void PrintTo(const DeafCase& c, std::ostream* os) { *os << predatorClassName(c.kind); }

class DeafPredator : public PredatorGround, public ::testing::WithParamInterface<DeafCase> {};

TEST_P(DeafPredator, KeepsToItsRoundWhateverIsFired) {
    Layout layout;
    // Puts the standing wolf close by, so that its calm cannot be put down to distance.
    if (GetParam().kind == PredatorClass::standingWolf) layout.waypoints[0] = {0.0f, 0.0f, 5.0f};
    // The same animal goes the same way with and without the shot.
    place(GetParam().kind, layout);
    // The path without a shot is recorded as the yardstick, one position for each of 600 frames.
    std::vector<Vec3> quiet;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        quiet.push_back(position("Beast1"));
    }
    // The animal is placed afresh so that both passes begin alike, and only then is the shot flag
    // raised. The flag is thus the only difference between them.
    place(GetParam().kind, layout);
    FPSInputControllerState::firestatus = true;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        // Each frame is compared with the same frame of the quiet pass, so even a short stop or
        // detour shows, not just a different end point.
        ASSERT_LT(glm::distance(position("Beast1"), quiet[static_cast<size_t>(i)]), 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(health(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Classes, DeafPredator,
                         ::testing::Values(DeafCase{PredatorClass::patrollingWolf},
                                           DeafCase{PredatorClass::standingWolf}),
                         [](const auto& info) { return std::string(predatorClassName(info.param.kind)); });

}  // namespace
}  // namespace tl::testing

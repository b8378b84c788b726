// The stags' shot alarm and flight: who hears the first shot, how long each looks, and the run along the run points.
#include <vector>

#include "animals/stag_ground.hpp"

namespace tl::testing {
namespace {

/// The run points in the order the stag first came inside their radius.
std::vector<int> reachedRunPoints(StagGround& fixture, const std::function<void()>& frame, double seconds,
                                  const std::function<Vec3()>& at, const std::array<Vec3, 3>& points) {
    // Holds 1-based point numbers, so a finished flight reads {1, 2, 3}; a point the stag misses
    // is simply absent and fails the caller's comparison.
    std::vector<int> order;
    // Counts sixty frames to the second, so 40.0 gives 2400 calls. It does not stop once all three
    // points are in, which lets the caller check afterwards that the stag is at rest.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        frame();
        for (int p = 0; p < 3; ++p) {
            // Only the first entry counts: a stag standing inside a radius for many frames still
            // adds its point once.
            const bool seen = std::find(order.begin(), order.end(), p + 1) != order.end();
            if (!seen && glm::distance(at(), points[static_cast<size_t>(p)]) < 3.0f) order.push_back(p + 1);
        }
    }
    (void)fixture;
    return order;
}

// Each accessor looks up one concrete class on "Stag1", so it fits only the stag that place()
// built with the matching StagClass.
class StagAlarm : public StagGround {
protected:
    Stag_Controller& controller() { return behaviour<Stag_Controller>("Stag1"); }
    Stag_Controller_Snow& snow() { return behaviour<Stag_Controller_Snow>("Stag1"); }
};

// Default layout: the stag starts on the first waypoint and waits 3 s, so at 4 s it has index 1
// and is about one second into its walk. Raising firestatus by hand gives the alarm without a
// bullet that could hit anything.
TEST_F(StagAlarm, AShotStopsTheStagOnTheSpotForThreeSecondsThenItFleesAlongItsRunPoints) {
    const Layout layout;
    place(StagClass::controller, layout);
    seconds(4.0);  // past its first wait, on the way to the second waypoint
    ASSERT_EQ(number(), 1.0f);
    FPSInputControllerState::firestatus = true;
    frames(1);
    const Vec3 stopped = position("Stag1");
    EXPECT_TRUE(controller().bulletfire);
    EXPECT_FALSE(controller().runmode);
    EXPECT_TRUE(playing("idle2"));
    // Together with the single frame above this is just under 3 s, so the stag must still be
    // looking; the next 0.2 s carries it past 3 s and into the run.
    seconds(2.9);
    EXPECT_LT(glm::distance(position("Stag1"), stopped), 1e-4f);
    EXPECT_FALSE(controller().runmode);
    seconds(0.2);
    EXPECT_TRUE(controller().runmode);

    const auto order = reachedRunPoints(*this, [&] { frames(1); }, 40.0, [&] { return position("Stag1"); },
                                        layout.runPoints);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_LT(glm::distance(position("Stag1"), layout.runPoints[2]), 3.0f);
    EXPECT_EQ(controller().runnumber, 3.0f);
    EXPECT_TRUE(playing("idle2"));
    // It never patrols again.
    const Vec3 standing = position("Stag1");
    // Ten seconds outlast the patrol's waits of 2 to 3 s, so a wait left over from the round would
    // have moved the stag by now.
    seconds(10.0);
    EXPECT_LT(glm::distance(position("Stag1"), standing), 1e-4f);
}

// The hit lands one second into the 3 s look, so the stag dies before it has taken a step of its
// flight.
TEST_F(StagAlarm, AStagKilledDuringItsAlarmOrItsFlightIsCountedAndLabelled) {
    place(StagClass::controller);
    frames(2);
    FPSInputControllerState::firestatus = true;
    seconds(1.0);
    hitBody();
    frames(2);
    EXPECT_EQ(DragonCounterState::bodyshoots, 1);
    EXPECT_EQ(labelsShowing("Body Shoot\n$25"), 1);
    // Dead, it stays where it fell even once the alarm's delay is over.
    const Vec3 fell = position("Stag1");
    // The pending look is not cancelled by death: it still ends and sets runmode. What must hold
    // is that a dead stag does not act on runmode.
    seconds(5.0);
    EXPECT_TRUE(controller().runmode);
    EXPECT_LT(glm::distance(position("Stag1"), fell), 1e-4f);
}

// Four seconds is past the 3 s look, so the hit arrives while the run is on and the death clip has
// to take over from it.
TEST_F(StagAlarm, AStagShotInFlightIsCounted) {
    place(StagClass::controller);
    frames(2);
    FPSInputControllerState::firestatus = true;
    seconds(4.0);
    ASSERT_TRUE(controller().runmode);
    hitHead();
    frames(2);
    EXPECT_EQ(DragonCounterState::headshoots, 1);
    EXPECT_TRUE(playing("death"));
}

TEST_F(StagAlarm, ASnowStagNearTheHunterKeepsPatrollingThroughItsFourSecondAlert) {
    Layout layout;
    // All four corners lie within 25 units of the hunter at the origin (10, 20, about 21.5 and
    // about 12.8), so the stag is in hearing range wherever it is on its round.
    layout.waypoints = {Vec3{0, 0, 10}, Vec3{0, 0, 20}, Vec3{-8, 0, 20}, Vec3{-8, 0, 10}};
    place(StagClass::snow, layout);
    // The snow stag's first wait is 4 s, which leaves half a second of walking before the shot.
    seconds(4.5);  // walking to the second waypoint
    FPSInputControllerState::firestatus = true;
    frames(1);
    EXPECT_TRUE(snow().bulletfire);
    EXPECT_LT(snow().playerdistance, 25.0f);
    const Vec3 alerted = position("Stag1");
    seconds(2.0);
    EXPECT_GT(glm::distance(position("Stag1"), alerted), 1.0f);
    EXPECT_FALSE(snow().runmode);
    // 2.0 s and 2.1 s make just over the 4 s alert; the check before this line fell well inside
    // it.
    seconds(2.1);
    EXPECT_TRUE(snow().runmode);
    const auto order = reachedRunPoints(*this, [&] { frames(1); }, 40.0, [&] { return position("Stag1"); },
                                        layout.runPoints);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(playing("idle2"));
}

TEST_F(StagAlarm, ASnowStagBeyondTwentyFiveTakesTheAlarmOnlyOnceItComesNearer) {
    Layout layout;
    // The round runs from 40 units out to 10 units from the hunter and back.
    layout.waypoints = {Vec3{0, 0, 40}, Vec3{0, 0, 10}, Vec3{-5, 0, 10}, Vec3{-5, 0, 40}};
    place(StagClass::snow, layout);
    frames(2);
    FPSInputControllerState::firestatus = true;
    // Shorter than the 4 s first wait, so the stag has not left the 40-unit point and the raised
    // flag has no effect on it yet.
    seconds(3.0);  // still waiting at 40 units
    EXPECT_FALSE(snow().bulletfire);
    EXPECT_GT(snow().playerdistance, 25.0f);
    ASSERT_TRUE(runUntil([&] { return snow().bulletfire; }, 20.0));
    EXPECT_LT(snow().playerdistance, 25.0f);
    // The narrow band from 24 to 25 shows that the alarm starts on crossing the radius, not at
    // some later point of the approach.
    EXPECT_GT(snow().playerdistance, 24.0f);
    EXPECT_FALSE(snow().runmode);
    seconds(4.1);
    EXPECT_TRUE(snow().runmode);
}

TEST_F(StagAlarm, ASnowStagTakesTheAlarmOnce) {
    Layout layout;
    layout.waypoints = {Vec3{0, 0, 10}, Vec3{0, 0, 20}, Vec3{-8, 0, 20}, Vec3{-8, 0, 10}};
    place(StagClass::snow, layout);
    frames(2);
    FPSInputControllerState::firestatus = true;
    frames(1);
    ASSERT_TRUE(snow().bulletfire);
    // One Waitlook pending, plus the first leg's wait: no alert is started again.
    const size_t pending = engine.scheduler().size();
    // Half a second is shorter than both 4 s waits, so neither can end and hide a new one. An
    // alert restarted on each frame would make the count climb.
    frames(30);
    EXPECT_LE(engine.scheduler().size(), pending);
}

struct IgnoringCase {
    StagClass kind;
};
// Lets GoogleTest print the class name when a case fails, in place of the struct's raw bytes.
void PrintTo(const IgnoringCase& c, std::ostream* os) { *os << stagClassName(c.kind); }

class StagWithoutAlarm : public StagGround, public ::testing::WithParamInterface<IgnoringCase> {};

// The flag is raised after one second and the stag gets eight more. A changed index shows that a
// wait has ended, and the distance shows that the stag was not held on the spot.
TEST_P(StagWithoutAlarm, KeepsItsRoundAsIfNothingHadBeenFired) {
    place(GetParam().kind);
    seconds(1.0);
    FPSInputControllerState::firestatus = true;
    const float before = number();
    const Vec3 at = position("Stag1");
    seconds(8.0);
    EXPECT_NE(number(), before);
    EXPECT_GT(glm::distance(position("Stag1"), at), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Classes, StagWithoutAlarm,
                         ::testing::Values(IgnoringCase{StagClass::walking}, IgnoringCase{StagClass::headShot}),
                         [](const auto& info) { return std::string(stagClassName(info.param.kind)); });

}  // namespace
}  // namespace tl::testing

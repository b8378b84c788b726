// Birds in flight: circling birds fly their four points in order without stopping, climbing and diving; roaming birds fly level; both freeze while the run is not live.
#include <ostream>
#include <string>
#include <vector>

#include "animals/rabbit_boar_bird_fixture.hpp"

namespace tl::testing {
namespace {

// Flies circling and roaming birds frame by frame and checks their route, speed and height, and
// that they freeze once gameover is set. Each of the two parameterised fixtures loads a ground
// with one bird in SetUp, so a test starts with its bird in place and runs once for a duck and
// once for an eagle. The tests advance the engine themselves and read the bird's position and
// public fields between frames. Whether the run is live is static state in GUI_ControllerState,
// which the tests change only after the ground has loaded.
struct CirclerCase {
    std::string name;
    AnimalClass kind;
    std::string travel;
};
// GoogleTest finds PrintTo by argument-dependent lookup when it reports a parameter, so it has to
// stay in the namespace of the case type.
void PrintTo(const CirclerCase& c, std::ostream* os) { *os << c.name; }

class CirclingFlight : public SmallGameFixture, public ::testing::WithParamInterface<CirclerCase> {
protected:
    // Heights of 6, 12, 6 and 3 make every leg change height. A bird that stayed level at 6 would
    // pass 6 below the second point and miss the radius of 3 that the test allows.
    static constexpr std::array<Vec3, 4> kPoints{Vec3{0.0f, 6.0f, 20.0f}, Vec3{0.0f, 12.0f, 36.0f},
                                                 Vec3{-16.0f, 6.0f, 36.0f}, Vec3{-16.0f, 3.0f, 20.0f}};
    void SetUp() override {
        SmallGameFixture::SetUp();
        loadGround([this](Scene&) { place(GetParam().kind, placement("Circler", kPoints)); });
    }
    WaypointBird& circler() { return *object("Circler").getComponent<WaypointBird>(); }
};

TEST_P(CirclingFlight, FliesThePointsInOrderWithoutStoppingAndInThreeDimensions) {
    std::vector<float> legs;
    std::vector<Vec3> turns;
    // Six changes of leg starting from 1 pass the wrap from 4 back to 1 once, which is why the
    // expected count is one and not zero.
    int restingFrames = 0;
    frames(1);
    Vec3 before = position("Circler");
    // Six legs add up to about 101 units, some 34 seconds at speed 3. The bound of 4800 frames
    // only stops a stuck bird from looping for ever; the size check after the loop then reports
    // it.
    for (int i = 0; i < 60 * 80 && legs.size() < 6; ++i) {
        // Read before the frame, so that a different number afterwards pins the turn to this very
        // frame and its position.
        const float leg = circler().number;
        engine.frame(kFrame);
        const Vec3 now = position("Circler");
        const float step = glm::distance(now, before);
        // A step is either none at all or the full speed of 3 for one frame. Slowing down near a
        // point would fall between the two and fail.
        if (step < 1e-6f) {
            ++restingFrames;
        } else {
            ASSERT_NEAR(step, 3.0f * kFrame, 1e-3f) << "frame " << i;
        }
        before = now;
        if (circler().number != leg) {
            legs.push_back(circler().number);
            turns.push_back(now);
        }
    }
    ASSERT_EQ(legs.size(), 6u);
    // The number changes to that of the point just reached: it becomes 2 near kPoints[1], and 1
    // again near kPoints[0] after 4.
    EXPECT_EQ(legs, (std::vector<float>{2.0f, 3.0f, 4.0f, 1.0f, 2.0f, 3.0f}));
    // Every leg ends within 3 of its point in three dimensions: it climbed to 12 and dived to 3.
    const std::array<size_t, 6> reached{1, 2, 3, 0, 1, 2};
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_LT(glm::distance(turns[i], kPoints[reached[i]]), 3.0f) << i;
    // It never waits: every frame moves it by its speed, but for the one frame of each
    // round on which it comes back to the start and leaves the next leg for the next frame.
    EXPECT_EQ(restingFrames, 1);
    EXPECT_TRUE(playing("Circler", GetParam().travel));
    EXPECT_FALSE(circler().starttar);
}

TEST_P(CirclingFlight, StandsStillInTheAirWhileTheRunIsNotLive) {
    seconds(2.0);
    // Two seconds at speed 3 is 6 units into a first leg of about 17, so the bird is stopped in
    // mid-leg and not at a turn.
    GUI_ControllerState::gameover = true;
    const Vec3 at = position("Circler");
    const float leg = circler().number;
    seconds(3.0);
    EXPECT_EQ(position("Circler"), at);
    EXPECT_EQ(circler().number, leg);
    // A hit that arrives while the run is not live must neither kill the bird nor count.
    hitName("Circler");
    seconds(1.0);
    EXPECT_FALSE(circler().death);
    EXPECT_EQ(DragonCounterState::killedanimals, 0);
}

// All four waypoints one point: every leg arrives in the frame it starts, and the bird hovers there.
TEST_P(CirclingFlight, AllFourPointsOneHoldsItHovering) {
    loadGround([this](Scene&) { place(GetParam().kind, onePoint("Hoverer", {2.0f, 7.0f, 12.0f})); });
    seconds(3.0);
    EXPECT_EQ(position("Hoverer"), Vec3(2.0f, 7.0f, 12.0f));
    const auto& hoverer = *object("Hoverer").getComponent<WaypointBird>();
    EXPECT_FALSE(hoverer.starttar);
    EXPECT_EQ(hoverer.number, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Classes, CirclingFlight,
                         ::testing::Values(CirclerCase{"Duck_ControllerNew", kCirclingDuck, "fly"},
                                           CirclerCase{"Eagle_controllerNew", kCirclingEagle, "flyNormal"}),
                         [](const auto& info) { return info.param.name; });

struct RoamerCase {
    std::string name;
    AnimalClass kind;
    std::string travel;
};
void PrintTo(const RoamerCase& c, std::ostream* os) { *os << c.name; }

class RoamingFlight : public SmallGameFixture, public ::testing::WithParamInterface<RoamerCase> {
protected:
    static constexpr float kHeight = 9.0f;
    void SetUp() override {
        SmallGameFixture::SetUp();
        loadGround([this](Scene&) {
            // The stops lie at height 0 and the bird starts at 9, so steering at a stop's own
            // height would make it sink and fail the level check.
            stops({-10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 25.0f});
            place(GetParam().kind, placement("Roamer", {Vec3(0.0f, kHeight, 5.0f), {}, {}, {}}));
        });
        frames(1);
    }
    RoamingBird& roamer() { return *object("Roamer").getComponent<RoamingBird>(); }
};

TEST_P(RoamingFlight, FliesLevelAtItsOwnHeightOverEachStopOfItsTour) {
    const RoamingBird& bird = roamer();
    // The tour begins with way3, then way1 and way2. The numbers are read from the bird, so the
    // test holds for whatever tour it has.
    const int tour[] = {bird.way3, bird.way1, bird.way2};
    const std::array<Vec2, 3> stops{Vec2{-10.0f, 10.0f}, Vec2{10.0f, 10.0f}, Vec2{0.0f, 25.0f}};
    std::vector<int> over;
    for (int i = 0; i < 60 * 40 && over.size() < 3; ++i) {
        engine.frame(kFrame);
        ASSERT_FLOAT_EQ(position("Roamer").y, kHeight);
        const Vec3 p = position("Roamer");
        for (int n = 1; n <= 3; ++n) {
            // Only x and z are compared because the bird passes 9 above the stop. The check
            // against the last entry keeps a bird resting over one stop from being listed on every
            // frame.
            if (glm::distance(Vec2(p.x, p.z), stops[static_cast<size_t>(n - 1)]) < 1e-4f &&
                (over.empty() || over.back() != n))
                over.push_back(n);
        }
    }
    std::vector<int> expected;
    // Equal neighbours in the tour show up as one visit: a tour of 2, 2, 3 is expected as 2, 3.
    // The flight loop may by then have seen 2, 3, 2, so the surplus is cut off before comparing.
    for (int n : tour) {
        if (expected.empty() || expected.back() != n) expected.push_back(n);
    }
    while (!over.empty() && over.size() > expected.size()) over.pop_back();
    EXPECT_EQ(over, expected);
    EXPECT_TRUE(playing("Roamer", GetParam().travel));
}

TEST_P(RoamingFlight, StandsStillInTheAirWhileTheRunIsNotLive) {
    seconds(1.0);
    GUI_ControllerState::gameover = true;
    const Vec3 at = position("Roamer");
    seconds(3.0);
    EXPECT_EQ(position("Roamer"), at);
}

INSTANTIATE_TEST_SUITE_P(Classes, RoamingFlight,
                         ::testing::Values(RoamerCase{"Duck_Controller", kRoamingDuck, "fly"},
                                           RoamerCase{"Eagle_Controller", kRoamingEagle, "flyNormal"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tl::testing

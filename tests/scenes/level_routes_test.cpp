// Charge and flight routes of the level scenes: evenly spaced points, a stop short of a stand, a line away from it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/engine.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/hunt_ground.hpp"
#include "scenes/level_routes.hpp"

namespace tl {
namespace {

// Checks each coordinate on its own, with an absolute tolerance of 1e-4 for float rounding. The
// checks are non-fatal, so a loop over points goes on after a mismatch and reports the rest.
void expectNear(const Vec2& got, const Vec2& wanted) {
    EXPECT_NEAR(got.x, wanted.x, 1e-4f);
    EXPECT_NEAR(got.y, wanted.y, 1e-4f);
}

struct AlongCase {
    std::string name;
    Vec2 from, to;
    int count;
    std::vector<Vec2> expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct; without it a failing row is printed as raw bytes.
void PrintTo(const AlongCase& c, std::ostream* os) { *os << c.name << " (" << c.count << " points)"; }

class PointsAlong : public ::testing::TestWithParam<AlongCase> {};

TEST_P(PointsAlong, SpacesThePointsEvenlyAndEndsOnTheLastOne) {
    const AlongCase& c = GetParam();
    const std::vector<Vec2> points = pointsAlong(c.from, c.to, c.count);
    // Fatal on purpose: the loop below indexes `expected` by the positions in `points`, and a
    // longer result would read past its end.
    ASSERT_EQ(points.size(), c.expected.size());
    for (size_t i = 0; i < points.size(); ++i) expectNear(points[i], c.expected[i]);
}

// The step is the line divided by the count, and the start is left out: (0, 0) to (0, -10) in five
// gives steps of 2, from -2 down to -10. The diagonal in two passes its midpoint (24, 14) and ends
// on (18, 6). A count of zero or less yields an empty list.
INSTANTIATE_TEST_SUITE_P(
    Lines, PointsAlong,
    ::testing::Values(AlongCase{"OnePointIsTheEnd", {0, 0}, {10, 0}, 1, {{10, 0}}},
                      AlongCase{"FiveLeaveTheStartOut",
                                {0, 0},
                                {0, -10},
                                5,
                                {{0, -2}, {0, -4}, {0, -6}, {0, -8}, {0, -10}}},
                      AlongCase{"Diagonal", {30, 22}, {18, 6}, 2, {{24, 14}, {18, 6}}},
                      AlongCase{"ZeroLengthRepeatsTheSpot", {5, 5}, {5, 5}, 3, {{5, 5}, {5, 5}, {5, 5}}},
                      AlongCase{"NoCountNoPoints", {0, 0}, {10, 0}, 0, {}},
                      AlongCase{"NegativeCountNoPoints", {0, 0}, {10, 0}, -2, {}}),
    [](const auto& info) { return info.param.name; });

struct ShortCase {
    std::string name;
    Vec2 from, target;
    float shortBy;
    Vec2 expected;
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name << " (" << c.shortBy << " short)"; }

class StopShortOf : public ::testing::TestWithParam<ShortCase> {};

TEST_P(StopShortOf, EndsTheLineThatFarBeforeTheTarget) {
    const ShortCase& c = GetParam();
    expectNear(stopShortOf(c.from, c.target, c.shortBy), c.expected);
}

// The diagonal is 50 long, so stopping 5 short leaves a tenth of it before the target: (3, 4). A
// line no longer than the stop gives back its start, so the mover never steps backwards.
INSTANTIATE_TEST_SUITE_P(Lines, StopShortOf,
                         ::testing::Values(ShortCase{"AlongAnAxis", {0, 40}, {0, 0}, 6, {0, 6}},
                                           ShortCase{"Diagonal", {30, 40}, {0, 0}, 5, {3, 4}},
                                           ShortCase{"NoneShortIsTheTarget", {30, 40}, {0, 0}, 0, {0, 0}},
                                           ShortCase{"LineAsLongAsTheStopStaysPut", {0, 6}, {0, 0}, 6, {0, 6}},
                                           ShortCase{"LineShorterThanTheStopStaysPut", {0, 2}, {0, 0}, 6, {0, 2}}),
                         [](const auto& info) { return info.param.name; });

struct AwayCase {
    std::string name;
    Vec2 from, away;
    // Measured from `from`, not from the point being fled.
    float length;
    Vec2 expected;
};
void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name << " (" << c.length << " away)"; }

class AwayFrom : public ::testing::TestWithParam<AwayCase> {};

TEST_P(AwayFrom, GoesOnStraightAwayFromThePoint) {
    const AwayCase& c = GetParam();
    expectNear(awayFrom(c.from, c.away, c.length), c.expected);
}

// From (3, 4), straight away from the origin is the direction (0.6, 0.8); 10 further on is (9,
// 12). With both points on one spot there is no direction to take, and the start comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(Lines, AwayFrom,
                         ::testing::Values(AwayCase{"South", {0, -50}, {0, -20}, 30, {0, -80}},
                                           AwayCase{"Diagonal", {3, 4}, {0, 0}, 10, {9, 12}},
                                           AwayCase{"SameSpotGoesNowhere", {7, 7}, {7, 7}, 30, {7, 7}}),
                         [](const auto& info) { return info.param.name; });

class PlaceRoute : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder captures the fixture because it leaves its results in `ground` and `route`;
        // both are filled only once the scene is loaded below.
        engine.scenes().add("Route", 0, [this](Scene& scene) {
            HillsShape hills;
            hills.resolution = 33;
            hills.size = 100.0f;
            ground = placeHuntGround(scene, SkyLook::day, 3, hills, {0.0f, 0.0f}, 0.0f);
            // Three points from z 30 to z 6 are 8 apart, which gives the 22, 14 and 6 the marker
            // test expects.
            route = placeRoute(scene, ground, "Wolf1_attack", {0.0f, 30.0f}, {0.0f, 6.0f}, 3);
        });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads an
        // unfilled route.
        ASSERT_TRUE(engine.loadSceneNow("Route"));
    }
    // Declared first and so destroyed last, after the plain pointers in `route` that refer to
    // objects of its scene.
    Engine engine;
    HuntGround ground;
    std::vector<SceneObject*> route;
};

TEST_F(PlaceRoute, NamesTheMarkersInOrderAndStandsThemOnTheGround) {
    ASSERT_EQ(route.size(), 3u);
    const char* names[] = {"Wolf1_attack1", "Wolf1_attack2", "Wolf1_attack3"};
    const float z[] = {22.0f, 14.0f, 6.0f};
    for (size_t i = 0; i < route.size(); ++i) {
        EXPECT_EQ(route[i]->name(), names[i]);
        EXPECT_EQ(engine.scene().find(names[i]), route[i]);
        // The second coordinate of the flat route points is the world's z; the height y comes from
        // the ground under the marker.
        const Vec3 at = route[i]->transform().position();
        EXPECT_NEAR(at.z, z[i], 1e-4f);
        EXPECT_NEAR(at.y, groundPoint(ground.backdrop, at.x, at.z).y, 1e-4f) << names[i] << " stands on the ground";
    }
}

// The wolf stands at height 2 at (10, 10) and the point (10, 0) lies straight along -z. A forward
// y of 0 shows that the height takes no part in the turn.
TEST_F(PlaceRoute, AnAnimalFacesThePointAboutTheVerticalOnly) {
    SceneObject& wolf = engine.scene().createObject("Wolf1");
    wolf.transform().setPosition({10.0f, 2.0f, 10.0f});
    faceTowards(wolf, {10.0f, 0.0f});
    const Vec3 facing = wolf.transform().forward();
    EXPECT_NEAR(facing.x, 0.0f, 1e-5f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
    EXPECT_NEAR(facing.z, -1.0f, 1e-5f);

    faceTowards(wolf, {20.0f, 10.0f});
    EXPECT_NEAR(wolf.transform().forward().x, 1.0f, 1e-5f);
    // Standing on the point itself, it keeps the way it faced.
    faceTowards(wolf, {10.0f, 10.0f});
    EXPECT_NEAR(wolf.transform().forward().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace tl

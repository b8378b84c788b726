// The roaming rabbit: its tour of the three tagged stops in the order way3, way1, way2, and the cases where stops coincide.
#include <ostream>
#include <string>
#include <vector>

#include "animals/blocks/tag_path_roaming.hpp"
#include "animals/rabbit_boar_bird_fixture.hpp"

namespace tl::testing {
namespace {

constexpr std::array<Vec3, 3> kStops{Vec3{0.0f, 0.0f, 12.0f}, Vec3{12.0f, 0.0f, 12.0f}, Vec3{12.0f, 0.0f, 0.0f}};

class Roaming : public SmallGameFixture {
protected:
    void build() {
        loadGround([this](Scene&) {
            stops(kStops[0], kStops[1], kStops[2]);
            place(kRoamingRabbit, placement("Roamer", {Vec3(-4.0f, 0.0f, 4.0f), {}, {}, {}}));
        });
        frames(1);
    }
    Rabbit_Controller& roamer() { return *object("Roamer").getComponent<Rabbit_Controller>(); }

    /// Which stop (1 to 3) the rabbit stands exactly on, or 0.
    int standingOn() {
        for (int n = 1; n <= 3; ++n) {
            if (samePosition(position("Roamer"), kStops[static_cast<size_t>(n - 1)])) return n;
        }
        return 0;
    }
    /// The stops it lands on, in order, for at most `limit` seconds.
    std::vector<int> visits(size_t count, double limit) {
        std::vector<int> seen;
        int before = standingOn();
        for (int i = 0; i < static_cast<int>(limit * 60.0) && seen.size() < count; ++i) {
            engine.frame(kFrame);
            const int on = standingOn();
            if (on != 0 && on != before) seen.push_back(on);
            before = on;
        }
        return seen;
    }
    /// The tour way3, way1, way2, way3 … as landings: a stop that coincides with the one before is no new landing.
    static std::vector<int> expectedVisits(int way1, int way2, int way3, size_t count) {
        const int tour[] = {way3, way1, way2};
        std::vector<int> seen;
        for (size_t i = 0; seen.size() < count && i < 30; ++i) {
            const int next = tour[i % 3];
            if (seen.empty() || seen.back() != next) seen.push_back(next);
        }
        return seen;
    }
};

TEST_F(Roaming, TheDrawnTourIsWay3ThenWay1ThenWay2) {
    build();
    Rabbit_Controller& r = roamer();
    for (int way : {r.way1, r.way2, r.way3}) {
        EXPECT_GE(way, 1);
        EXPECT_LE(way, 3);
    }
    ASSERT_NE(r.player.get(), nullptr);
    EXPECT_EQ(r.player->tag(), "target" + std::to_string(r.way3));
    const std::vector<int> expected = expectedVisits(r.way1, r.way2, r.way3, 4);
    EXPECT_EQ(visits(expected.size(), 60.0), expected);
}

TEST_F(Roaming, ItRunsOnTheGroundWithItsRunClip) {
    build();
    seconds(1.0);
    EXPECT_TRUE(playing("Roamer", "run"));
    EXPECT_FLOAT_EQ(position("Roamer").y, 0.0f);
}

struct TourCase {
    std::string name;
    int way1, way2, way3;
};
void PrintTo(const TourCase& c, std::ostream* os) { *os << c.name; }

class RabbitRoamingTour : public Roaming, public ::testing::WithParamInterface<TourCase> {};

TEST_P(RabbitRoamingTour, LandsOnTheStopsInTourOrder) {
    build();
    const TourCase& c = GetParam();
    Rabbit_Controller& r = roamer();
    r.way1 = c.way1;
    r.way2 = c.way2;
    r.way3 = c.way3;
    r.path = 0;
    headForStop(r, r.way3);
    const std::vector<int> expected = expectedVisits(c.way1, c.way2, c.way3, 5);
    EXPECT_EQ(visits(expected.size(), 60.0), expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, RabbitRoamingTour,
                         ::testing::Values(TourCase{"OneTwoThree", 1, 2, 3}, TourCase{"ThreeOneTwo", 3, 1, 2},
                                           TourCase{"TwoThreeOne", 2, 3, 1},
                                           TourCase{"FirstTwoEqual", 1, 1, 2},
                                           TourCase{"LastTwoEqual", 3, 2, 2},
                                           TourCase{"OuterTwoEqual", 2, 3, 2}),
                         [](const auto& info) { return info.param.name; });

struct OneStopCase {
    std::string name;
    int stop;
};
void PrintTo(const OneStopCase& c, std::ostream* os) { *os << c.name; }

class RoamingOneStop : public Roaming, public ::testing::WithParamInterface<OneStopCase> {};

// With way1 = way2 = way3 every check passes on the stop in the same frame: the rabbit
// reaches its one stop and keeps running on the spot.
TEST_P(RoamingOneStop, HoldsTheRabbitOnItsStopRunningOnTheSpot) {
    build();
    const int only = GetParam().stop;
    Rabbit_Controller& r = roamer();
    r.way1 = r.way2 = r.way3 = only;
    r.path = 0;
    headForStop(r, only);
    ASSERT_TRUE(runUntil([&] { return standingOn() == only; }, 20.0));
    for (int i = 0; i < 180; ++i) {
        engine.frame(kFrame);
        ASSERT_EQ(standingOn(), only) << "frame " << i;
    }
    EXPECT_TRUE(playing("Roamer", "run"));
    EXPECT_EQ(r.player.get(), &object("Stop" + std::to_string(only)));
}

INSTANTIATE_TEST_SUITE_P(Ways, RoamingOneStop,
                         ::testing::Values(OneStopCase{"AllOne", 1}, OneStopCase{"AllTwo", 2},
                                           OneStopCase{"AllThree", 3}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tl::testing

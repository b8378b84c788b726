// The patrolling rabbit and boar: legs in order, the right clip and wait at each point, waits in game time.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "animals/rabbit_boar_bird_fixture.hpp"

namespace tl::testing {
namespace {

/// One arrival at a point of the patrol, and when the leg index moved on from it.
struct Stop {
    float leg = 0.0f;  // the index while walking there; -1 for the first leg
    double arrived = 0.0;
    double left = -1.0;
    Vec3 at{0.0f};
    std::string idle;
};

constexpr std::array<float, 5> kRabbitWaits{2.0f, 2.0f, 2.0f, 2.8f, 2.0f};
constexpr std::array<float, 5> kBoarWaits{3.0f, 2.8f, 3.0f, 2.8f, 2.0f};

struct PatrolCase {
    std::string name;
    AnimalClass kind;
    std::string travel;
    std::array<float, 5> waits;
    float timeScale;
};
void PrintTo(const PatrolCase& c, std::ostream* os) { *os << c.name; }

class Patrol : public SmallGameFixture, public ::testing::WithParamInterface<PatrolCase> {
protected:
    static constexpr Vec3 kFirst{0.0f, 0.0f, 20.0f};
    static constexpr float kSide = 10.0f;

    void SetUp() override {
        SmallGameFixture::SetUp();
        loadGround([this](Scene&) { place(GetParam().kind, square("Walker", kFirst, kSide)); });
        engine.setTimeScale(GetParam().timeScale);
    }
    SmallGamePatrol& walker() { return *object("Walker").getComponent<SmallGamePatrol>(); }

    /// The leg being walked or rested at: -1 for the first, to the start point, and its wait.
    static float leg(const SmallGamePatrol& w) { return w.number == 0.0f ? -1.0f : w.number; }

    /// Runs until `count` stops have been left, noting each arrival (first frame inside
    /// the radius) and the time the index moved on.
    std::vector<Stop> record(size_t count) {
        std::vector<Stop> stops;
        bool inside = false;
        for (int frame = 0; frame < 60 * 120 && (stops.size() < count || stops.back().left < 0.0); ++frame) {
            const float legBefore = leg(walker());
            engine.frame(kFrame);
            SmallGamePatrol& w = walker();
            const float legAfter = leg(w);
            if (!inside && w.distance < 3.0f && stops.size() < count) {
                inside = true;
                Stop stop{legBefore, now(), -1.0, position("Walker"), {}};
                for (const char* clip : {"idle1", "idle2"}) {
                    if (playing("Walker", clip)) stop.idle = clip;
                }
                stops.push_back(stop);
            }
            if (inside && legAfter != legBefore) {
                stops.back().left = now();
                inside = false;
            }
        }
        return stops;
    }
};

TEST_P(Patrol, VisitsThePointsInOrderAndWaitsAtEach) {
    const PatrolCase& c = GetParam();
    const std::vector<Stop> stops = record(6);
    ASSERT_EQ(stops.size(), 6u);
    const std::array<float, 6> legs{-1.0f, 1.0f, 2.0f, 3.0f, 4.0f, 1.0f};
    const std::array<const char*, 6> points{"Walker_1", "Walker_2", "Walker_3", "Walker_4", "Walker_1", "Walker_2"};
    const std::array<const char*, 6> idles{"idle1", "idle2", "idle1", "idle2", "idle1", "idle2"};
    const std::array<float, 6> waits{c.waits[0], c.waits[1], c.waits[2], c.waits[3], c.waits[4], c.waits[1]};
    const double frame = kFrame * c.timeScale;
    for (size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE("stop " + std::to_string(i));
        EXPECT_EQ(stops[i].leg, legs[i]);
        EXPECT_LT(glm::distance(stops[i].at, position(points[i])), 3.0f);
        EXPECT_EQ(stops[i].idle, idles[i]);
        EXPECT_NEAR(stops[i].left - stops[i].arrived, waits[i], 1.5 * frame);
    }
    // Between the points it travels with its own clip.
    seconds(0.5 / c.timeScale);
    EXPECT_TRUE(playing("Walker", c.travel));
}

TEST_P(Patrol, StandsStillWhileItRestsAtAPoint) {
    frames(2);
    const Vec3 start = position("Walker");
    seconds(GetParam().waits[0] / GetParam().timeScale - 0.2);
    EXPECT_LT(glm::distance(position("Walker"), start), 1e-4f);
    EXPECT_EQ(walker().number, 0.0f);
    EXPECT_FALSE(walker().starttar);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, Patrol,
    ::testing::Values(PatrolCase{"PatrollingRabbit", kPatrolRabbit, "run", kRabbitWaits, 1.0f},
                      PatrolCase{"WalkingBoar", kWalkingBoar, "walk", kBoarWaits, 1.0f},
                      PatrolCase{"WalkingBoarAtTwiceTheTimeScale", kWalkingBoar, "walk",
                                 kBoarWaits, 2.0f}),
    [](const auto& info) { return info.param.name; });

struct OnePointCase {
    std::string name;
    AnimalClass kind;
    std::array<float, 5> waits;
};
void PrintTo(const OnePointCase& c, std::ostream* os) { *os << c.name; }

class PatrolOfOnePoint : public SmallGameFixture, public ::testing::WithParamInterface<OnePointCase> {};

// With all four waypoints one point the animal never leaves it, yet its legs still
// follow one another in order. Standing inside the radius it starts its wait on every
// frame, so the waits of the leg it leaves go on ending (and setting that leg's index
// again) for as long as that leg's wait: a leg lasts its own wait, or the one before
// when that is longer, but never stops the round.
TEST_P(PatrolOfOnePoint, RestsOnTheSpotThroughEveryLegInTurn) {
    const Vec3 spot{5.0f, 0.0f, 12.0f};
    loadGround([&](Scene&) { place(GetParam().kind, onePoint("Walker", spot)); });
    auto& w = *object("Walker").getComponent<SmallGamePatrol>();
    const std::array<float, 5>& waits = GetParam().waits;
    frames(1);
    std::vector<std::pair<float, double>> changes{{0.0f, now()}};
    while (changes.size() < 10 && now() < 60.0) {
        engine.frame(kFrame);
        if (w.number != changes.back().first) changes.emplace_back(w.number, now());
        ASSERT_LT(glm::distance(position("Walker"), spot), 1e-4f);
    }
    ASSERT_EQ(changes.size(), 10u);
    // Index left → its wait, and the wait of the leg before it (whose waits may still be ending).
    auto waitOf = [&](float index) { return waits[index == 0.0f ? 0 : static_cast<size_t>(index)]; };
    for (size_t i = 1; i < changes.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        const float left = changes[i - 1].first;
        EXPECT_EQ(changes[i].first, left == 4.0f ? 1.0f : left + 1.0f);
        const double lasted = changes[i].second - changes[i - 1].second;
        float longest = waitOf(left);
        if (i >= 2) longest = std::max(longest, waitOf(changes[i - 2].first));
        EXPECT_GE(lasted, waitOf(left) - 1.5 * kFrame);
        EXPECT_LE(lasted, longest + 2.5 * kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, PatrolOfOnePoint,
                         ::testing::Values(OnePointCase{"PatrollingRabbit", kPatrolRabbit,
                                                        kRabbitWaits},
                                           OnePointCase{"WalkingBoar", kWalkingBoar, kBoarWaits}),
                         [](const auto& info) { return info.param.name; });

class PatrolPaused : public SmallGameFixture {};

TEST_F(PatrolPaused, AWaitStartedWhileTimeStandsStillNeverEnds) {
    loadGround([this](Scene&) { place(kPatrolRabbit, square("Walker", {0.0f, 0.0f, 20.0f}, 10.0f)); });
    engine.setTimeScale(0.0f);
    frames(600);
    auto& w = *object("Walker").getComponent<SmallGamePatrol>();
    EXPECT_FALSE(w.starttar);
    EXPECT_EQ(w.number, 0.0f);
    EXPECT_LT(glm::distance(position("Walker"), Vec3(0.0f, 0.0f, 20.0f)), 1e-4f);
    engine.setTimeScale(1.0f);
    seconds(2.1);
    EXPECT_EQ(w.number, 1.0f);
}

}  // namespace
}  // namespace tl::testing

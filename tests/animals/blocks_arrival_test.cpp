// The arrival radius and the steering step, as tables of distances and turns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "animals/blocks/arrival.hpp"
#include "animals/blocks/steering.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Checks two building blocks of animal movement: reach(), which turns one distance into arriving,
// moving or neither, and steerTowards(), which turns a body and moves it along its nose. The first
// is a plain table of distances under two rules and needs no engine. The second loads a scene with
// a single object, calls the step once per test and reads the resulting direction and position
// from its transform.
struct ArrivalCase {
    std::string name;
    float distance;
    ArrivalRule rule;
    Reach expected;
};
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name << " (" << c.distance << ")"; }

class ArrivalRadius : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(ArrivalRadius, OneMeasuredDistanceDecidesTheFrame) {
    EXPECT_EQ(reach(GetParam().distance, GetParam().rule), GetParam().expected);
}

// The two rules part only at exactly 3, where beyondRadius gives neither and fromRadius gives
// moves. The values 2.999 and 3.001 pin down both sides, where the rules agree.
INSTANTIATE_TEST_SUITE_P(
    Distances, ArrivalRadius,
    ::testing::Values(ArrivalCase{"ExactlyThreeDoesNeither", 3.0f, ArrivalRule::beyondRadius, Reach::neither},
                      ArrivalCase{"JustInsideArrives", 2.999f, ArrivalRule::beyondRadius, Reach::arrives},
                      ArrivalCase{"JustOutsideMoves", 3.001f, ArrivalRule::beyondRadius, Reach::moves},
                      ArrivalCase{"ZeroArrives", 0.0f, ArrivalRule::beyondRadius, Reach::arrives},
                      ArrivalCase{"FarMoves", 250.0f, ArrivalRule::beyondRadius, Reach::moves},
                      ArrivalCase{"FromRadiusExactlyThreeMoves", 3.0f, ArrivalRule::fromRadius, Reach::moves},
                      ArrivalCase{"FromRadiusJustInsideArrives", 2.999f, ArrivalRule::fromRadius, Reach::arrives},
                      ArrivalCase{"FromRadiusJustOutsideMoves", 3.001f, ArrivalRule::fromRadius, Reach::moves}),
    [](const auto& info) { return info.param.name; });

class SteeringStep : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Steer", 0, [](Scene& scene) { scene.createObject("Animal"); });
        ASSERT_TRUE(engine.loadSceneNow("Steer"));
        body = &engine.scene().find("Animal")->transform();
    }
    Engine engine;
    // Points into the scene held by engine, so it is usable only after SetUp and while that scene
    // stays loaded.
    Transform* body = nullptr;
};

TEST_F(SteeringStep, GroundAnimalsTurnAboutTheVerticalOnlyAndWalkAlongTheirNose) {
    // The point lies up a slope to the right: the full turn looks along its flat direction.
    steerTowards(*body, {10.0f, 5.0f, 0.0f}, 2.0f, 1.0f, 1.0f);
    // With speed 2, a full turn and one second, the body ends at x = 2. The height of 5 in the
    // target must affect neither its nose nor its position.
    EXPECT_NEAR(body->forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body->forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(body->position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body->position().y, 0.0f, 1e-5f);
}

TEST_F(SteeringStep, ATurnFractionBelowOneTurnsPartOfTheWayFirst) {
    // Speed 0 leaves only the turn to measure. A rate of 3 over a sixtieth of a second is a
    // fraction of 0.05, and 0.05 of the 90 degrees to the target is 4.5 degrees.
    steerTowards(*body, {10.0f, 0.0f, 0.0f}, 0.0f, 3.0f, 1.0f / 60.0f);
    const float turned = angleBetween(axis::forward, body->forward());
    EXPECT_NEAR(turned, 90.0f * 3.0f / 60.0f, 0.05f);
}

TEST_F(SteeringStep, BirdsPitchTowardsThePoint) {
    // The target is as far up as ahead, so one unit of travel splits into about 0.707 on each
    // axis. Without SteerPlane::free the step would stay level, as in the ground test above.
    steerTowards(*body, {0.0f, 10.0f, 10.0f}, 1.0f, 1.0f, 1.0f, SteerPlane::free);
    EXPECT_NEAR(body->position().y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(body->position().z, std::sqrt(0.5f), 1e-4f);
}

}  // namespace
}  // namespace tl

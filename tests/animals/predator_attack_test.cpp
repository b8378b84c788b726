// The predators' chase and bite: where each runs and where it bites, as tables of distances, and how much health each bite frame takes.
#include <ostream>

#include "animals/predator_ground.hpp"

namespace tl::testing {
namespace {

/// Brings the predator placed at `start` to its chase: the shot is fired before its first
/// frame, its round and attack points lie where it stands, and the alarm delay has passed.
/// The next frame measures its first distance to the hunter at the origin.
class PredatorChase : public PredatorGround {
protected:
    void reachChase(PredatorClass kind, const Vec3& start, float attackdistance = -1.0f) {
        Layout layout;
        layout.waypoints.fill(start);
        layout.attackPoints.fill(start);
        layout.bearAttackPoints.fill(start);
        layout.stops.fill(start);
        place(kind, layout);
        if (attackdistance >= 0.0f) behaviour<LionController>("Beast1").attackdistance = attackdistance;
        FPSInputControllerState::firestatus = true;
        switch (kind) {
            case PredatorClass::wolf:
                ASSERT_TRUE(runUntil([&] { return behaviour<Wolf_Controller>("Beast1").attackmode; }, 4.0));
                break;
            case PredatorClass::lion:
                ASSERT_TRUE(runUntil([&] { return behaviour<LionController>("Beast1").attackmode; }, 3.0));
                break;
            case PredatorClass::snowBear:
                ASSERT_TRUE(runUntil([&] { return behaviour<Bear_Controller_Snow>("Beast1").runmode; }, 3.0));
                break;
            case PredatorClass::runStoppingBear:
                // The first frame draws the first attack point (it stands on it), the second passes the fifth.
                frames(1);
                break;
            default:
                break;
        }
    }
};

struct BandCase {
    std::string name;
    PredatorClass kind;
    float distance;
    bool runs;
    bool bites;
    /// LionController only: the scene's attackdistance, or −1 to keep what the placer set.
    float attackdistance = -1.0f;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name << " (" << c.distance << ")"; }

const char* biteClip(PredatorClass kind) {
    switch (kind) {
        case PredatorClass::wolf: return "standBite";
        case PredatorClass::lion: return "clawsAttackCombo";
        default: return "2LegsBiteAttack";
    }
}
const char* runClip(PredatorClass kind) { return kind == PredatorClass::runStoppingBear ? "Run" : "run"; }

class BiteBand : public PredatorChase, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BiteBand, OneMeasuredDistanceDecidesWhetherItRunsAndWhetherItBites) {
    const BandCase& c = GetParam();
    reachChase(c.kind, {c.distance, 0.0f, 0.0f}, c.attackdistance);
    const Vec3 before = position("Beast1");
    const float healthBefore = health();
    frames(1);
    const bool moved = glm::distance(position("Beast1"), before) > 1e-4f;
    EXPECT_EQ(moved, c.runs);
    EXPECT_EQ(health() < healthBefore, c.bites);
    // Both in one frame: the bite is asked for last.
    if (c.bites) {
        EXPECT_TRUE(playing(biteClip(c.kind)));
    } else if (c.runs) {
        EXPECT_TRUE(playing(runClip(c.kind)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, BiteBand,
    ::testing::Values(
        // The wolf runs beyond 4 and bites inside it; at exactly 4 it does neither.
        BandCase{"WolfJustInsideBites", PredatorClass::wolf, 3.99f, false, true},
        BandCase{"WolfAtFourDoesNeither", PredatorClass::wolf, 4.0f, false, false},
        BandCase{"WolfJustOutsideRuns", PredatorClass::wolf, 4.01f, true, false},
        // The lion runs from 3 on and claws inside its attackdistance, 3.5 as the range sets it.
        BandCase{"LionJustInsideRunsAndBites", PredatorClass::lion, 3.49f, true, true},
        BandCase{"LionAtItsDistanceOnlyRuns", PredatorClass::lion, 3.5f, true, false},
        BandCase{"LionJustOutsideOnlyRuns", PredatorClass::lion, 3.51f, true, false},
        BandCase{"LionAtThreeRunsAndBites", PredatorClass::lion, 3.0f, true, true},
        BandCase{"LionInsideThreeStandsAndBites", PredatorClass::lion, 2.99f, false, true},
        // An attackdistance the lion could never come within is raised to 3.5.
        BandCase{"LionUnsetDistanceStillBites", PredatorClass::lion, 2.99f, false, true, 0.0f},
        BandCase{"LionDistanceTwoStillBitesStandingShort", PredatorClass::lion, 2.5f, false, true, 2.0f},
        BandCase{"LionDistanceAtTheRadiusIsRaised", PredatorClass::lion, 3.4f, true, true, 3.0f},
        BandCase{"LionLongerDistanceIsKept", PredatorClass::lion, 4.4f, true, true, 4.5f},
        BandCase{"LionLongerDistanceJustOutside", PredatorClass::lion, 4.6f, true, false, 4.5f},
        // The snow bear runs beyond 3 and bites inside it.
        BandCase{"SnowBearJustInsideBites", PredatorClass::snowBear, 2.99f, false, true},
        BandCase{"SnowBearAtThreeDoesNeither", PredatorClass::snowBear, 3.0f, false, false},
        BandCase{"SnowBearJustOutsideRuns", PredatorClass::snowBear, 3.01f, true, false},
        // BearEnemy1 bites at 5 or less and runs beyond.
        BandCase{"RoamingBearAtFiveBites", PredatorClass::roamingBear, 5.0f, false, true},
        BandCase{"RoamingBearJustOutsideRuns", PredatorClass::roamingBear, 5.01f, true, false}),
    [](const auto& info) { return info.param.name; });

// BearEnemy's bite takes no health: it starts the check that stops the run.
struct StopBandCase {
    std::string name;
    float distance;
    bool bites;
};
void PrintTo(const StopBandCase& c, std::ostream* os) { *os << c.name; }

class RunStopperBand : public PredatorChase, public ::testing::WithParamInterface<StopBandCase> {};

TEST_P(RunStopperBand, BitesAtThreeOrLessAndTheRunStopsTwoSecondsLater) {
    const StopBandCase& c = GetParam();
    reachChase(PredatorClass::runStoppingBear, {c.distance, 0.0f, 0.0f});
    const Vec3 before = position("Beast1");
    frames(1);
    ASSERT_TRUE(behaviour<BearEnemy>("Beast1").playertarget);
    EXPECT_EQ(playing("2LegsBiteAttack"), c.bites);
    EXPECT_EQ(glm::distance(position("Beast1"), before) > 1e-4f, !c.bites);
    EXPECT_EQ(health(), 100.0f);
    if (!c.bites) return;
    seconds(1.9);
    EXPECT_FALSE(GUI_ControllerState::gameover);
    seconds(0.2);
    EXPECT_TRUE(GUI_ControllerState::gameover);
    EXPECT_TRUE(GUI_ControllerState::missionfailed);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, RunStopperBand,
                         ::testing::Values(StopBandCase{"JustInsideBites", 2.99f, true},
                                           StopBandCase{"AtThreeBites", 3.0f, true},
                                           StopBandCase{"JustOutsideCharges", 3.01f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PredatorChase, ALionWhoseSceneSetsAnUnreachableBiteDistanceIsToldAndBitesAnyway) {
    reachChase(PredatorClass::lion, {2.5f, 0.0f, 0.0f}, 2.0f);
    EXPECT_EQ(behaviour<LionController>("Beast1").attackdistance, LionController::kReachableBite);
    int warnings = 0;
    for (const LogLine& line : engine.log().lines()) {
        warnings += line.text.find("LionController \"Beast1\": attackdistance 2 is never reached") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(PredatorChase, TheClawingLionTurnsToLookStraightAtTheHunter) {
    reachChase(PredatorClass::lion, {2.0f, 0.0f, 2.0f});
    object("Hunter").transform().setPosition({0.0f, 1.0f, 0.0f});
    frames(1);
    ASSERT_TRUE(playing("clawsAttackCombo"));
    const Vec3 toHunter = glm::normalize(Vec3{0.0f, 1.0f, 0.0f} - position("Beast1"));
    EXPECT_NEAR(glm::dot(beast().transform().forward(), toHunter), 1.0f, 1e-4f);
}

// Damage is a fixed amount per frame, taken only while the health is not negative.
struct DamageCase {
    std::string name;
    PredatorClass kind;
    float startHealth;
    int frames;
    float expected;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class BiteDamage : public PredatorChase, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BiteDamage, TakesItsAmountOnEveryBiteFrameUntilTheHealthIsBelowZero) {
    const DamageCase& c = GetParam();
    reachChase(c.kind, {2.0f, 0.0f, 0.0f});
    PlayerHealthState::playerhealth = c.startHealth;
    frames(c.frames);
    EXPECT_NEAR(health(), c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Bites, BiteDamage,
    ::testing::Values(DamageCase{"WolfOnePerFrame", PredatorClass::wolf, 100.0f, 10, 90.0f},
                      DamageCase{"LionOnePerFrame", PredatorClass::lion, 100.0f, 10, 90.0f},
                      DamageCase{"SnowBearPointEightPerFrame", PredatorClass::snowBear, 100.0f, 10, 92.0f},
                      DamageCase{"RoamingBearPointEightPerFrame", PredatorClass::roamingBear, 100.0f, 10, 92.0f},
                      DamageCase{"WolfEmptiesFullHealthInAHundredAndOneBites", PredatorClass::wolf, 100.0f, 200, -1.0f},
                      DamageCase{"BearGoesOneBiteBelowZeroAndStops", PredatorClass::snowBear, 0.5f, 20, -0.3f},
                      DamageCase{"RoamingBearFromHalfAPoint", PredatorClass::roamingBear, 0.5f, 20, -0.3f},
                      DamageCase{"AtExactlyZeroOneMoreBite", PredatorClass::lion, 0.0f, 20, -1.0f},
                      DamageCase{"BelowZeroNoMoreBites", PredatorClass::wolf, -0.2f, 20, -0.2f}),
    [](const auto& info) { return info.param.name; });

TEST_F(PredatorChase, TheWolfFollowsAHunterWhoMovesAwayAndBitesAgainWhenItCatchesUp) {
    reachChase(PredatorClass::wolf, {2.0f, 0.0f, 0.0f});
    frames(5);
    const float bitten = health();
    object("Hunter").transform().setPosition({0.0f, 0.0f, 20.0f});
    frames(1);
    EXPECT_TRUE(playing("run"));
    EXPECT_EQ(health(), bitten);
    ASSERT_TRUE(runUntil([&] { return health() < bitten; }, 15.0));
    EXPECT_LT(glm::distance(position("Beast1"), Vec3{0.0f, 0.0f, 20.0f}), 4.0f);
}

}  // namespace
}  // namespace tl::testing

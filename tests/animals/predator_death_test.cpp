// The predators' deaths by shared name: clip, sound, tag, collider and counter per class, twins that die together, and deaths mid-alarm or mid-bite.
#include <ostream>

#include "animals/predator_ground.hpp"

namespace tl::testing {
namespace {

// One row per predator class, read by both death suites below, so a changed value alters what the
// audible and the silent run expect of that class.
struct DeathCase {
    PredatorClass kind;
    std::string deathClip;
    /// Counts a killed animal and plays its death sound; BearEnemy does neither.
    bool counts;
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << predatorClassName(c.kind); }

const DeathCase kDeaths[] = {
    {PredatorClass::wolf, "death", true},           {PredatorClass::patrollingWolf, "death", true},
    {PredatorClass::standingWolf, "death", true},   {PredatorClass::lion, "death", true},
    {PredatorClass::snowBear, "4LegsDeath", true},  {PredatorClass::runStoppingBear, "die", false},
    {PredatorClass::roamingBear, "4LegsDeath", true},
};
// Names each case after its class. GoogleTest needs these names to be unique within a suite, so a
// second row for the same kind would clash.
std::string deathName(const ::testing::TestParamInfo<DeathCase>& info) {
    return predatorClassName(info.param.kind);
}

class PredatorDeath : public PredatorGround, public ::testing::WithParamInterface<DeathCase> {};

// `hitBody` only stores the name, and the death shows after the next frame, so each check follows
// a `frames(1)`. The frame before the hit lets the animal run alive once.
TEST_P(PredatorDeath, TheHitNameKillsItOnceWithItsClipTagSoundColliderAndCounter) {
    const DeathCase& c = GetParam();
    place(c.kind);
    frames(1);
    hitBody();
    frames(1);
    EXPECT_TRUE(dead());
    EXPECT_EQ(beast().tag(), "deadbody");
    EXPECT_TRUE(playing(c.deathClip.c_str()));
    EXPECT_FALSE(bodyCollider().enabled());
    EXPECT_EQ(DragonCounterState::killedanimals, c.counts ? 1 : 0);
    EXPECT_EQ(played("predator_death"), c.counts ? 1 : 0);
    // The name stays set: later frames and a second hit change nothing.
    hitBody();
    seconds(2.0);
    EXPECT_EQ(DragonCounterState::killedanimals, c.counts ? 1 : 0);
    EXPECT_EQ(played("predator_death"), c.counts ? 1 : 0);
}

// All three start from the same default layout, so only the name separates the twins from "Other".
TEST_P(PredatorDeath, EveryLivingAnimalWithTheHitNameDiesInTheSameFrameAndTheOthersLive) {
    const DeathCase& c = GetParam();
    Layout layout;
    layout.count = 3;
    layout.names = {"Twin", "Twin", "Other"};
    place(c.kind, layout);
    frames(1);
    hitBody("Twin");
    frames(1);
    int deadTwins = 0;
    for (const auto& made : engine.scene().objects()) {
        // Only root objects count as animals; a child that carries the same name would otherwise
        // raise the total above 2.
        if (made->name() != "Twin" || made->transform().parent()) continue;
        ++deadTwins;
        EXPECT_EQ(made->tag(), "deadbody");
        // Checks each body zone of the twin, whereas `bodyCollider` looks at just one.
        for (Hit_Body* zone : made->getComponentsInChildren<Hit_Body>()) {
            EXPECT_FALSE(zone->object().getComponent<Collider>()->enabled());
        }
    }
    EXPECT_EQ(deadTwins, 2);
    EXPECT_EQ(DragonCounterState::killedanimals, c.counts ? 2 : 0);
    EXPECT_FALSE(dead("Other"));
    EXPECT_TRUE(bodyCollider("Other").enabled());
}

INSTANTIATE_TEST_SUITE_P(Classes, PredatorDeath, ::testing::ValuesIn(kDeaths), deathName);

// Inherits the parameter type but not the tests: GoogleTest registers those under `PredatorDeath`,
// so only the test below runs with sound effects off.
class SilentPredatorDeath : public PredatorDeath {
protected:
    bool startWithSoundEffects() const override { return false; }
};

TEST_P(SilentPredatorDeath, IsSilentWithSoundEffectsOffButStillCounts) {
    const DeathCase& c = GetParam();
    place(c.kind);
    frames(1);
    hitBody();
    frames(1);
    EXPECT_TRUE(dead());
    EXPECT_EQ(played("predator_death"), 0);
    EXPECT_EQ(DragonCounterState::killedanimals, c.counts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, SilentPredatorDeath, ::testing::ValuesIn(kDeaths), deathName);

// A predator killed while it bites stops biting in that very frame.
struct BiterCase {
    PredatorClass kind;
    // Seconds from the shot until the class turns to attack; 0 means that no wait is added for it.
    float alarmDelay;
};
void PrintTo(const BiterCase& c, std::ostream* os) { *os << predatorClassName(c.kind); }

class KilledWhileBiting : public PredatorGround, public ::testing::WithParamInterface<BiterCase> {};

// At distance 2 each listed class bites without running, so the animal should still be at `start`
// when the test ends.
TEST_P(KilledWhileBiting, StopsBitingOnTheFrameItDies) {
    const BiterCase& c = GetParam();
    const Vec3 start{2.0f, 0.0f, 0.0f};
    Layout layout;
    layout.waypoints.fill(start);
    layout.attackPoints.fill(start);
    layout.stops.fill(start);
    place(c.kind, layout);
    frames(1);
    FPSInputControllerState::firestatus = true;
    // Half a second beyond the delay leaves time for bites: the wolf gets 3.0 + 0.5 = 3.5 seconds.
    seconds(c.alarmDelay + 0.5);
    // Without an earlier bite the equal-health checks below would pass for an animal that never
    // attacked.
    ASSERT_LT(health(), 100.0f);
    const float bitten = health();
    hitBody();
    frames(1);
    EXPECT_TRUE(dead());
    // Exact equality is intended: one more bite in the frame that handles the hit would already
    // lower the value.
    EXPECT_EQ(health(), bitten);
    seconds(2.0);
    EXPECT_EQ(health(), bitten);
    EXPECT_LT(glm::distance(position("Beast1"), start), 1e-4f);
}

// BearEnemy can't be listed here, because its bite takes no health and the `ASSERT_LT` would fail.
INSTANTIATE_TEST_SUITE_P(Classes, KilledWhileBiting,
                         ::testing::Values(BiterCase{PredatorClass::wolf, 3.0f}, BiterCase{PredatorClass::lion, 2.0f},
                                           BiterCase{PredatorClass::snowBear, 2.0f},
                                           BiterCase{PredatorClass::roamingBear, 0.0f}),
                         [](const auto& info) { return std::string(predatorClassName(info.param.kind)); });

// A predator killed during its alarm delay stays dead; the pending alarm still sets its flag.
class KilledWhileAlert : public PredatorGround, public ::testing::WithParamInterface<BiterCase> {};

TEST_P(KilledWhileAlert, StaysDeadWhereItFellWhenTheAlarmMatures) {
    const BiterCase& c = GetParam();
    Layout layout;
    // Puts the attack points 5 from the hunter, away from the round that starts at z = 20, so an
    // animal that still obeyed the alarm would show it by moving.
    layout.attackPoints.fill({0.0f, 0.0f, 5.0f});
    place(c.kind, layout);
    seconds(1.0);
    FPSInputControllerState::firestatus = true;
    // The shot gets a frame of its own before the hit, so the delay is already running when the
    // animal dies.
    frames(1);
    hitBody();
    frames(1);
    ASSERT_TRUE(dead());
    const Vec3 fell = position("Beast1");
    // Waits well past the end of the delay, 3 + 5 = 8 seconds for the wolf, so a late run or bite
    // would show.
    seconds(c.alarmDelay + 5.0);
    EXPECT_LT(glm::distance(position("Beast1"), fell), 1e-4f);
    EXPECT_EQ(health(), 100.0f);
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
    switch (c.kind) {
        case PredatorClass::wolf: EXPECT_TRUE(behaviour<Wolf_Controller>("Beast1").attackmode); break;
        case PredatorClass::lion: EXPECT_TRUE(behaviour<LionController>("Beast1").attackmode); break;
        // Stands for the snow bear, the one remaining kind in the list; a new kind needs its own
        // case, since this looks up a `Bear_Controller_Snow`.
        default: EXPECT_TRUE(behaviour<Bear_Controller_Snow>("Beast1").runmode); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, KilledWhileAlert,
                         ::testing::Values(BiterCase{PredatorClass::wolf, 3.0f}, BiterCase{PredatorClass::lion, 2.0f},
                                           BiterCase{PredatorClass::snowBear, 2.0f}),
                         [](const auto& info) { return std::string(predatorClassName(info.param.kind)); });

TEST_F(PredatorGround, ADeadPredatorFollowsTheGroundWhereItLies) {
    place(PredatorClass::snowBear);
    seconds(1.0);
    hitBody();
    frames(1);
    ASSERT_TRUE(dead());
    const Vec3 fell = position("Beast1");
    // Lifts the body 3 above where it fell; a single frame has to bring it back to within 1e-4.
    beast().transform().setPosition(fell + Vec3(0.0f, 3.0f, 0.0f));
    frames(1);
    EXPECT_LT(glm::distance(position("Beast1"), fell), 1e-4f);
}

TEST_F(PredatorGround, KillingTheRunStoppingBearWithinTwoSecondsOfItsFirstBiteKeepsTheRunGoing) {
    const Vec3 start{2.0f, 0.0f, 0.0f};
    Layout layout;
    layout.waypoints[0] = start;
    layout.bearAttackPoints.fill(start);
    layout.stops.fill(start);
    place(PredatorClass::runStoppingBear, layout);
    FPSInputControllerState::firestatus = true;
    // Stops at the first frame that shows the bite clip, so the times below count from that bite.
    ASSERT_TRUE(runUntil([&] { return playing("2LegsBiteAttack"); }, 1.0));
    // The kill comes 1.5 seconds after the bite, before the two-second check is due; the 3 seconds
    // that follow carry the clock to about 4.5, well past it.
    seconds(1.5);
    hitBody();
    frames(1);
    ASSERT_TRUE(dead());
    seconds(3.0);
    EXPECT_FALSE(GUI_ControllerState::gameover);
    EXPECT_FALSE(GUI_ControllerState::missionfailed);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // Zero although the bear is dead, because this class doesn't add to the counter.
    EXPECT_EQ(DragonCounterState::killedanimals, 0);
}

}  // namespace
}  // namespace tl::testing

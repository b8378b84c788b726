// Stag deaths: head before body, labels per class, the sound under "FX", the carcass, and hits that must not count.
#include <ostream>

#include "animals/stag_ground.hpp"
#include "platform/physics/box_collider.hpp"

namespace tl::testing {
namespace {

// Checks how a hit flag on a stag's head or body zone becomes a death with its counter, reward
// label, log line, sound, tag and clip. The tests place a stag, let it run, raise flags through
// hitHead() or hitBody(), and step again, since the helpers only set fields and the stag reacts
// during a frame. A table covers the zones for each stag class, and a second one covers the "FX"
// setting. Single tests then cover repeated hits, hits while the game is over, the body on the
// ground and the label's lifetime.
enum class Shot { head, body, both, otherHeadThenBody };

// One row of the table: which flags to raise on which class, and the counter totals expected
// afterwards.
struct DeathCase {
    StagClass kind;
    Shot shot;
    int headshoots;
    int bodyshoots;
    const char* label;  // null: no label
    // Read only when a label is expected, so the rows without a death leave it null as well.
    const char* logLine;
};
// The shot prints as its enumerator's position, so a head and body case on the first class reads
// "Stag_Controller shot 2".
void PrintTo(const DeathCase& c, std::ostream* os) { *os << stagClassName(c.kind) << " shot " << int(c.shot); }

// Becomes part of the test's name, so the strings must stay free of spaces and punctuation.
std::string shotName(Shot s) {
    switch (s) {
        case Shot::head: return "Head";
        case Shot::body: return "Body";
        case Shot::both: return "HeadAndBody";
        case Shot::otherHeadThenBody: return "ForeignHeadFlagHidesBody";
    }
    return "?";
}

class StagDeath : public StagGround, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(StagDeath, CountsLabelsAndLogsOnceByZoneHeadFirst) {
    const DeathCase& c = GetParam();
    place(c.kind);
    frames(3);
    switch (c.shot) {
        case Shot::head: hitHead(); break;
        case Shot::body: hitBody(); break;
        // Both flags go up with no frame in between, so the stag meets them together; the head
        // must win and the body must not be counted too.
        case Shot::both:
            hitHead();
            hitBody();
            break;
        case Shot::otherHeadThenBody:
            // The head flag carries another object's name while the body flag carries the stag's
            // own. The expected result is no kill at all: a raised head flag keeps the body from
            // being looked at, even when the head hit is not this stag's.
            hitHead("SomeoneElse");
            hitBody();
            break;
    }
    frames(2);
    EXPECT_EQ(DragonCounterState::headshoots, c.headshoots);
    EXPECT_EQ(DragonCounterState::bodyshoots, c.bodyshoots);
    // A null label stands for "survives", so this one field selects which set of checks applies.
    const bool died = c.label != nullptr;
    EXPECT_EQ(dead(), died);
    if (died) {
        EXPECT_EQ(labelsShowing(c.label), 1);
        // Two frames have run since the hit, so an exact count of one also shows that the second
        // frame did not log again.
        EXPECT_EQ(logged(c.logLine), 1);
        EXPECT_EQ(stag().tag(), "deadbody");
        EXPECT_TRUE(playing("death"));
        EXPECT_EQ(played("stag_death"), 1);
        // A stag's collider stays on: the carcass still stops bullets.
        EXPECT_TRUE(headZone().object().getComponent<BoxCollider>()->enabled());
        EXPECT_TRUE(bodyZone().object().getComponent<BoxCollider>()->enabled());
    } else {
        EXPECT_EQ(stag().tag(), "Untagged");
        EXPECT_EQ(played("stag_death"), 0);
    }
}

// labelsShowing() compares whole strings, so the space before the line break matters: the snow and
// head-shot classes write it, the other two do not.
constexpr const char* kHead = "Head Shoot\n$50";
constexpr const char* kBody = "Body Shoot\n$25";
constexpr const char* kHeadSpaced = "Head Shoot \n$50";
constexpr const char* kBodySpaced = "Body Shoot \n$25";

INSTANTIATE_TEST_SUITE_P(
    Shots, StagDeath,
    ::testing::Values(DeathCase{StagClass::controller, Shot::head, 1, 0, kHead, "head shoot"},
                      DeathCase{StagClass::controller, Shot::body, 0, 1, kBody, "body shoot"},
                      DeathCase{StagClass::controller, Shot::both, 1, 0, kHead, "head shoot"},
                      DeathCase{StagClass::controller, Shot::otherHeadThenBody, 0, 0, nullptr, nullptr},
                      DeathCase{StagClass::snow, Shot::head, 1, 0, kHeadSpaced, "head shoot"},
                      DeathCase{StagClass::snow, Shot::body, 0, 1, kBodySpaced, "body shoot"},
                      DeathCase{StagClass::snow, Shot::both, 1, 0, kHeadSpaced, "head shoot"},
                      DeathCase{StagClass::walking, Shot::head, 1, 0, kHead, "head shoot"},
                      DeathCase{StagClass::walking, Shot::body, 0, 1, kBody, "body shoot"},
                      DeathCase{StagClass::walking, Shot::otherHeadThenBody, 0, 0, nullptr, nullptr},
                      DeathCase{StagClass::headShot, Shot::head, 1, 0, kHeadSpaced, "head shoot"},
                      DeathCase{StagClass::headShot, Shot::body, 0, 1, kBodySpaced, "body shoot"},
                      DeathCase{StagClass::headShot, Shot::both, 1, 0, kHeadSpaced, "head shoot"}),
    [](const auto& info) { return std::string(stagClassName(info.param.kind)) + "_" + shotName(info.param.shot); });

// With stored false, value is ignored and the key is left unset.
struct FxCase {
    std::string name;
    bool stored;
    int value;
    int sounds;
};
void PrintTo(const FxCase& c, std::ostream* os) { *os << c.name; }

class StagDeathSound : public StagGround, public ::testing::WithParamInterface<FxCase> {
protected:
    // The Absent case needs "FX" to be missing, so the fixture must not switch sound effects on by
    // itself.
    bool startWithSoundEffects() const override { return false; }
};

TEST_P(StagDeathSound, PlaysOnceOnlyWhileSoundEffectsAreOn) {
    // Written before the stag is placed, so the setting is in force for the stag's whole life.
    if (GetParam().stored) engine.prefs().setInt("FX", GetParam().value);
    place(StagClass::walking);
    frames(2);
    hitBody();
    seconds(1.0);
    EXPECT_EQ(played("stag_death"), GetParam().sounds);
    // The setting affects the sound alone; the kill counts in all four cases.
    EXPECT_EQ(DragonCounterState::bodyshoots, 1);
}

// Only the value 1 means on: 2 is as silent as 0 or a missing key.
INSTANTIATE_TEST_SUITE_P(Settings, StagDeathSound,
                         ::testing::Values(FxCase{"On", true, 1, 1}, FxCase{"Off", true, 0, 0},
                                           FxCase{"Absent", false, 0, 0}, FxCase{"Two", true, 2, 0}),
                         [](const auto& info) { return info.param.name; });

// The head kill is complete before the body flag goes up. Adding both label counts catches a
// repeated head label as well as a new body label.
TEST_F(StagGround, ASecondHitOnADeadStagCountsNothingAndShowsNoSecondLabel) {
    place(StagClass::controller);
    frames(2);
    hitHead();
    frames(2);
    hitBody();
    seconds(1.0);
    EXPECT_EQ(DragonCounterState::headshoots, 1);
    EXPECT_EQ(DragonCounterState::bodyshoots, 0);
    EXPECT_EQ(labelsShowing(kHead) + labelsShowing(kBody), 1);
    EXPECT_EQ(played("stag_death"), 1);
    EXPECT_EQ(logged("head shoot"), 1);
    EXPECT_EQ(logged("body shoot"), 0);
}

// The raised flag is not lost while the game is over: a full second passes without a count, then a
// single live frame is enough to take the kill.
TEST_F(StagGround, AHitWhileTheRunIsNotLiveCountsOnTheFirstLiveFrame) {
    place(StagClass::walking);
    frames(2);
    GUI_ControllerState::gameover = true;
    hitHead();
    seconds(1.0);
    EXPECT_EQ(DragonCounterState::headshoots, 0);
    EXPECT_FALSE(dead());
    GUI_ControllerState::gameover = false;
    frames(1);
    EXPECT_EQ(DragonCounterState::headshoots, 1);
    EXPECT_TRUE(dead());
}

TEST_F(StagGround, ADeadStagLiesWhereItFellAndFollowsTheGround) {
    place(StagClass::controller);
    seconds(4.0);  // on its way to the second waypoint
    hitBody();
    frames(1);
    const Vec3 fell = position("Stag1");
    // Lifts the body by two units to show that a dead stag is still put back on the ground, while
    // its place and patrol index stay as they were at death.
    stag().transform().setPosition(fell + Vec3(0.0f, 2.0f, 0.0f));
    seconds(3.0);
    EXPECT_LT(glm::distance(position("Stag1"), fell), 1e-4f);
    EXPECT_EQ(number(), 1.0f);
}

TEST_F(StagGround, TheLabelGoesAwayOnItsOwn) {
    place(StagClass::walking);
    frames(2);
    hitHead();
    frames(2);
    EXPECT_EQ(labelsShowing(kHead), 1);
    // Looks in the GUI draw list too, because a label object can exist without its text being
    // drawn.
    EXPECT_FALSE(engine.gui().drawList().findText(kHead).empty());
    seconds(3.0);
    EXPECT_EQ(labelsShowing(kHead), 0);
}

}  // namespace
}  // namespace tl::testing

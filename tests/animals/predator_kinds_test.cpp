// The wolf, lion and bear creature kinds carry every clip their behaviours ask for, and two zones apart from each other.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "assets/creature_builder.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/scene/engine.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {
namespace {

// Builds one creature of a given kind in a throwaway scene and checks the clips and hit zones on
// it. Each case is a kind and clip pair that gtest feeds to a fixture, whose build step registers
// the scene, loads it and hands back the creature. One suite plays each listed clip for half a
// second and scans the log, the other compares the head and body boxes after loading and then
// steps a frame to see the clip that starts unasked.
struct KindClip {
    std::string kind;
    std::string clip;
};
void PrintTo(const KindClip& c, std::ostream* os) { *os << c.kind << " " << c.clip; }

class PredatorKind : public ::testing::TestWithParam<KindClip> {
protected:
    // The scene callback writes into a local by reference, so the load has to happen before this
    // returns and the scene must not be loaded again later. The load is checked with EXPECT
    // because gtest's ASSERT macros need a void function; callers assert on the creature instead.
    Creature build(const std::string& kind) {
        Creature made;
        engine.scenes().add("Kinds", 0, [&](Scene& scene) { made = buildCreature(scene, kind, "Beast", Vec3(0.0f)); });
        EXPECT_TRUE(engine.loadSceneNow("Kinds"));
        return made;
    }
    Engine engine;
};

TEST_P(PredatorKind, HasTheClipAndPlaysItWithoutComplaint) {
    Creature beast = build(GetParam().kind);
    ASSERT_TRUE(beast);
    ASSERT_TRUE(beast.clips->hasClip(GetParam().clip));
    EXPECT_TRUE(beast.clips->play(GetParam().clip));
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
    // The whole log is scanned, so an error logged while the scene was built fails the case too.
    for (const LogLine& line : engine.log().lines()) EXPECT_NE(line.level, LogLevel::error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Clips, PredatorKind,
    ::testing::Values(KindClip{"wolf", "walk"}, KindClip{"wolf", "idleNormal"}, KindClip{"wolf", "howl"},
                      KindClip{"wolf", "idleLookAround"}, KindClip{"wolf", "run"}, KindClip{"wolf", "standBite"},
                      KindClip{"wolf", "death"}, KindClip{"lion", "walk"}, KindClip{"lion", "idle"},
                      KindClip{"lion", "run"}, KindClip{"lion", "clawsAttackCombo"}, KindClip{"lion", "death"},
                      KindClip{"bear", "walk"}, KindClip{"bear", "idle4Legs"}, KindClip{"bear", "run"},
                      KindClip{"bear", "Run"}, KindClip{"bear", "2LegsBiteAttack"}, KindClip{"bear", "4LegsDeath"},
                      KindClip{"bear", "die"}),
    [](const auto& info) {
        // The kind in front keeps names such as bear_2LegsBiteAttack from starting with a digit.
        std::string name = info.param.kind + "_" + info.param.clip;
        return name;
    });

// A subclass gives these tests a suite of their own, so the long clip list above is not run
// through them.
class PredatorZones : public PredatorKind {};

TEST_P(PredatorZones, TheHeadZoneSitsInFrontOfTheBodyZoneAndTheDefaultClipPlays) {
    Creature beast = build(GetParam().kind);
    ASSERT_TRUE(beast);
    ASSERT_NE(beast.head, nullptr);
    ASSERT_NE(beast.body, nullptr);
    EXPECT_EQ(&beast.body->object(), engine.scene().find("Beast/body/Beast"));
    // Facing +z at rest: the back of the head zone lies ahead of the front of the body zone.
    const float headBack = beast.head->object().transform().position().z -
                           beast.head->object().getComponent<BoxCollider>()->size.z / 2.0f;
    // Both edges are position plus or minus half the box depth, which takes each box as centred on
    // its object and unscaled.
    const float bodyFront = beast.body->object().transform().position().z +
                            beast.body->object().getComponent<BoxCollider>()->size.z / 2.0f;
    EXPECT_GT(headBack, bodyFront);
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(beast.clips->isPlaying(GetParam().clip));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PredatorZones,
                         ::testing::Values(KindClip{"wolf", "idleNormal"}, KindClip{"lion", "idle"},
                                           KindClip{"bear", "idle4Legs"}),
                         [](const auto& info) { return info.param.kind; });

}  // namespace
}  // namespace tl

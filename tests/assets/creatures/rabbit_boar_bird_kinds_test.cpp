// The rabbit, boar, duck and eagle kinds: the clips their behaviours play, their zones, and a bird's body that lets it land.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "assets/creature_builder.hpp"
#include "assets/creature_kinds.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/scene/engine.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {
namespace {

struct KindCase {
    std::string kind;
    std::vector<std::string> clips;
    std::string defaultClip;
    bool headZone;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

class SmallGameKind : public ::testing::TestWithParam<KindCase> {
protected:
    Creature build(const Vec3& at = Vec3(0.0f)) {
        Creature made;
        engine.scenes().add("Kind", 0, [&](Scene& scene) { made = buildCreature(scene, GetParam().kind, "Game", at); });
        EXPECT_TRUE(engine.loadSceneNow("Kind"));
        return made;
    }
    Engine engine;
};

TEST_P(SmallGameKind, HasEveryClipItsBehavioursPlay) {
    const Creature made = build();
    ASSERT_TRUE(made);
    for (const std::string& clip : GetParam().clips) EXPECT_TRUE(made.clips->hasClip(clip)) << clip;
    EXPECT_EQ(made.clips->defaultClip(), GetParam().defaultClip);
}

TEST_P(SmallGameKind, ItsBodyZoneIsNamedLikeTheAnimal) {
    const Creature made = build();
    ASSERT_NE(made.body, nullptr);
    EXPECT_EQ(made.body->object().name(), "Game");
    EXPECT_EQ(made.head != nullptr, GetParam().headZone);
    if (made.head) {
        EXPECT_EQ(made.head->object().name(), "Game");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SmallGameKind,
    ::testing::Values(KindCase{"rabbit", {"run", "idle1", "idle2", "death"}, "idle1", true},
                      KindCase{"boar", {"walk", "idle1", "idle2", "death"}, "idle1", true},
                      KindCase{"duck", {"fly", "falling", "FallingToHitTheFloor"}, "fly", false},
                      KindCase{"eagle", {"flyNormal", "falling", "hitTheGround"}, "flyNormal", false}),
    [](const auto& info) { return info.param.kind; });

class BirdBody : public SmallGameKind {};

// A shot bird's fall ray starts at its root, so the root must lie strictly inside the body
// zone (a ray never sees a box it starts inside), and lying on the ground, level or pitched
// by its flight, the root must be within the landing height of 0.3.
TEST_P(BirdBody, TheRootLiesInsideABodyZoneLowEnoughToLand) {
    const Creature made = build();
    ASSERT_NE(made.body, nullptr);
    const auto* box = made.body->object().getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vec3 centre = made.body->object().transform().position() + box->center;
    const Vec3 half = box->size * 0.5f;
    const Vec3 offset = glm::abs(made.root->transform().position() - centre);
    EXPECT_LT(offset.x, half.x);
    EXPECT_LT(offset.y, half.y);
    EXPECT_LT(offset.z, half.z);
    // The highest the root can be above the box's lowest point when the box is pitched.
    EXPECT_LT(std::sqrt(half.y * half.y + half.z * half.z) + offset.y, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BirdBody,
                         ::testing::Values(KindCase{"duck", {}, "fly", false}, KindCase{"eagle", {}, "flyNormal", false}),
                         [](const auto& info) { return info.param.kind; });

}  // namespace
}  // namespace tl

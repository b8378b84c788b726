// The creature builder: a kind becomes a named root with clips, jointed parts and hit zones named like it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/creature_builder.hpp"
#include "assets/creature_kinds.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene/engine.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Builds creatures inside a scene load and checks what comes out: clips, joints, hit zones, the
// skinned surface and the links between them. build() registers a scene whose function fills a
// Creature, loads it and hands back pointers into the engine's running scene, so they are of use
// only while the fixture's engine holds that scene. The first tests mostly take the stag as their
// example, and the parameterised ones repeat the zone checks for each kind in creatureKinds().
// Tests assert that the creature was built before they follow its pointers where a kind could
// fail.
class CreatureBuilder : public ::testing::Test {
protected:
    // The scene function writes to `made` by reference, which works because loadSceneNow runs it
    // before returning. The engine still holds that function afterwards, so "Creatures" must not
    // be loaded again without a new call to build().
    Creature build(const std::string& kind, const std::string& name, const Vec3& at = Vec3(0.0f), float yaw = 0.0f) {
        Creature made;
        engine.scenes().add("Creatures", 0, [&](Scene& scene) { made = buildCreature(scene, kind, name, at, yaw); });
        // EXPECT, since ASSERT returns without a value and cannot be used in a function that
        // returns a Creature.
        EXPECT_TRUE(engine.loadSceneNow("Creatures"));
        return made;
    }
    Engine engine;
};

TEST_F(CreatureBuilder, AStagHasTheClipsItsBehavioursPlay) {
    Creature stag = build("stag", "Stag7");
    ASSERT_TRUE(stag);
    for (const char* clip : {"idle1", "idle2", "walk", "run", "death"}) EXPECT_TRUE(stag.clips->hasClip(clip)) << clip;
    EXPECT_EQ(stag.clips->defaultClip(), "idle1");
    EXPECT_NE(stag.root->getComponent<AudioSource>(), nullptr);
}

TEST_F(CreatureBuilder, HitZonesAreNamedLikeTheRootOnTheirJoints) {
    Creature stag = build("stag", "Stag7", {3.0f, 0.0f, 4.0f}, 90.0f);
    ASSERT_NE(stag.head, nullptr);
    ASSERT_NE(stag.body, nullptr);
    EXPECT_EQ(stag.head->object().name(), "Stag7");
    EXPECT_EQ(stag.body->object().name(), "Stag7");
    // Zone, root and joint are told apart by path: the zone is a child of the joint and repeats
    // the root's name, so a search by bare name would be ambiguous.
    EXPECT_EQ(&stag.head->object(), engine.scene().find("Stag7/body/neck/head/Stag7"));
    EXPECT_EQ(&stag.body->object(), engine.scene().find("Stag7/body/Stag7"));
    EXPECT_NE(stag.head->object().getComponent<BoxCollider>(), nullptr);
    // A yaw of 90 turns the facing from +z to +x, which is why the head is compared with the body
    // along x below.
    EXPECT_NEAR(stag.root->transform().forward().x, 1.0f, 1e-5f);
    // The head sits in front of the body and above it.
    const Vec3 head = stag.head->object().transform().position();
    const Vec3 body = stag.body->object().transform().position();
    EXPECT_GT(head.x, body.x);
    EXPECT_GT(head.y, body.y);
}

TEST_F(CreatureBuilder, TheRootDrawsOneSurfacePosedByEveryJointAndTheClipsMoveThem) {
    Creature stag = build("stag", "Stag7");
    SceneObject* leg = engine.scene().find("Stag7/body/legFL");
    ASSERT_NE(leg, nullptr);
    auto* skin = stag.root->getComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    // Asserted before bones[5] is read. The order matters because the mesh's joint indices pick
    // bones by position in this list.
    ASSERT_EQ(skin->bones.size(), 9u);
    EXPECT_EQ(skin->bones[5].get(), leg) << "bones in the description's joint order";
    // A headless run never draws, so the surface is not meshed for it.
    EXPECT_FALSE(skin->mesh->made());
    stag.clips->play("walk");
    // Six frames of 1/60 s bring the walk a tenth of a second in, enough to turn the leg away from
    // its unrotated pose.
    for (int i = 0; i < 6; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_GT(angleBetween(identityRotation(), leg->transform().localRotation()), 1.0f);
}

TEST_F(CreatureBuilder, CreaturesOfOneKindShareMeshesAndClips) {
    engine.scenes().add("Two", 0, [&](Scene& scene) {
        buildCreature(scene, "stag", "A", Vec3(0.0f));
        buildCreature(scene, "stag", "B", Vec3(5.0f));
    });
    ASSERT_TRUE(engine.loadSceneNow("Two"));
    auto* a = engine.scene().find("A")->getComponent<SkinnedMeshRenderer>();
    auto* b = engine.scene().find("B")->getComponent<SkinnedMeshRenderer>();
    // Both renderers must hold the same mesh, not an equal one, so a change made to it through one
    // animal shows on the other.
    EXPECT_EQ(a->mesh, b->mesh);
    EXPECT_EQ(a->material, b->material);
    EXPECT_EQ(engine.scene().find("A")->getComponent<ClipPlayer>()->state("walk")->clip(),
              engine.scene().find("B")->getComponent<ClipPlayer>()->state("walk")->clip());
}

TEST_F(CreatureBuilder, AnUnknownKindBuildsNothingAndSaysWhich) {
    // The load itself still succeeds; the failure shows only as an empty Creature and a log line.
    Creature none = build("unicorn", "U1");
    EXPECT_FALSE(none);
    // back() on an empty log is undefined, so this has to stop the test first.
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_NE(engine.log().lines().back().text.find("\"unicorn\""), std::string::npos);
}

// Holds a view, not a copy, so the text behind it must outlive the registered cases.
struct KindCase {
    std::string_view name;  // the kind, as builders ask for it
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

std::vector<KindCase> everyKind() {
    std::vector<KindCase> cases;
    // Taken from the builder's own list, so a kind added there is tested without a change here.
    for (std::string_view kind : creatureKinds()) cases.push_back({kind});
    return cases;
}

class CreatureZoneRoot : public CreatureBuilder, public ::testing::WithParamInterface<KindCase> {
protected:
    /// Every zone under `root`, whatever its kind.
    static std::vector<AS_BulletHiter*> zonesUnder(SceneObject& root) {
        return root.getComponentsInChildren<AS_BulletHiter>(true);
    }
};

TEST_P(CreatureZoneRoot, EveryZoneNamesTheAnimalAsItsRoot) {
    Creature made = build(std::string(GetParam().name), "Animal3", {2.0f, 0.0f, 6.0f});
    ASSERT_TRUE(made);
    const std::vector<AS_BulletHiter*> zones = zonesUnder(*made.root);
    ASSERT_FALSE(zones.empty()) << "a kind without zones could never be hit";
    for (AS_BulletHiter* zone : zones) {
        // Compared by address, because a zone carries the same name as the root and names could
        // not tell them apart.
        EXPECT_NE(&zone->object(), made.root) << "zones sit on their joints, not on the root";
        EXPECT_EQ(zone->RootObject.get(), made.root) << zone->object().transform().parent()->object().name();
    }
}

TEST_P(CreatureZoneRoot, ACopyOfTheAnimalNamesTheCopyAsRoot) {
    Creature made = build(std::string(GetParam().name), "Template");
    ASSERT_TRUE(made);
    // Spawning must point links inside the animal at the copy's own objects. A zone that kept the
    // template as its root would report a hit on the wrong animal.
    SceneObject& copy = engine.scene().spawn(*made.root, {10.0f, 0.0f, 0.0f}, identityRotation());
    const std::vector<AS_BulletHiter*> zones = zonesUnder(copy);
    ASSERT_FALSE(zones.empty());
    for (AS_BulletHiter* zone : zones) EXPECT_EQ(zone->RootObject.get(), &copy);
    // The copy's surface follows the copy's joints, not the template's.
    auto* skin = copy.getComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    for (const Handle<SceneObject>& bone : skin->bones) {
        // Checked before the bone is followed: an empty handle here would mean a joint was lost in
        // copying.
        ASSERT_TRUE(bone);
        EXPECT_TRUE(bone->transform().isChildOf(copy.transform())) << bone->name();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CreatureZoneRoot, ::testing::ValuesIn(everyKind()), testing::CaseName{});

TEST(CreatureKinds, EveryListedKindHasADescriptionOfThatName) {
    for (std::string_view kind : creatureKinds()) {
        auto description = describeCreature(kind);
        // Stops before the optional is dereferenced. The kind is then compared too, so a lookup
        // that returned another kind's description would not pass.
        ASSERT_TRUE(description) << kind;
        EXPECT_EQ(description->kind, kind);
        EXPECT_FALSE(description->joints.empty()) << kind;
        EXPECT_FALSE(description->clips.empty()) << kind;
    }
}

}  // namespace
}  // namespace tl

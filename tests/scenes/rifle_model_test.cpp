// The seven rifle models: each a silhouette of its own, with the joints the clips move and the shells need.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/rifle_catalogue.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/gun.hpp"
#include "rig/weapon_holder.hpp"
#include "scenes/player_rig.hpp"
#include "scenes/rifle_model.hpp"

namespace tl::testing {
namespace {

/// What a rifle looks like from the side: how much it is built of and the box around it.
struct Outline {
    int triangles = 0;
    // The box starts inside out, so the first vertex sets both corners. A model without any mesh
    // would keep this inverted box.
    Vec3 low{1e9f};
    Vec3 high{-1e9f};
};

// Walks the node and all its descendants, adding up triangles and growing one shared box. The
// matrix is the model root's and is passed down unchanged, so the box is measured in the model's
// own space wherever the model stands.
void collect(const Transform& node, const Mat4& modelFromWorld, Outline& outline) {
    if (const MeshRenderer* renderer = node.object().getComponent<MeshRenderer>(); renderer && renderer->mesh) {
        outline.triangles += renderer->mesh->triangleCount();
        // Read right to left: a vertex goes from its node to the world, then from the world into
        // the model root's space.
        const Mat4 toModel = modelFromWorld * node.localToWorld();
        for (const Vec3& v : renderer->mesh->vertices) {
            const Vec3 p = Vec3(toModel * Vec4(v, 1.0f));
            outline.low = glm::min(outline.low, p);
            outline.high = glm::max(outline.high, p);
        }
    }
    for (const Transform* child : node.children()) collect(*child, modelFromWorld, outline);
}

class RifleModelTest : public ::testing::Test {
protected:
    void SetUp() override { SharedStateRegistry::instance().resetAll(); }

    // Measures the rifles while the scene is being built, so the result is filled by the time
    // loadSceneNow returns. The builder holds a reference to the local vector, so this scene must
    // not be loaded again after the method returns.
    std::vector<Outline> outlines() {
        std::vector<Outline> found;
        engine.scenes().add("Models", 0, [&found](Scene& scene) {
            SceneObject& stand = scene.createObject("Stand");
            for (int number = 1; number <= kRifleCount; ++number) {
                // The models all sit at the same spot, which does no harm because each is measured
                // from its own root.
                SceneObject& model = buildRifleModel(scene, stand, "Rifle", Vec3(0.0f), number, 0);
                Outline outline;
                collect(model.transform(), model.transform().worldToLocal(), outline);
                found.push_back(outline);
            }
        });
        EXPECT_TRUE(engine.loadSceneNow("Models"));
        return found;
    }

    Engine engine;
};

TEST_F(RifleModelTest, NoTwoRiflesShareASilhouette) {
    const std::vector<Outline> all = outlines();
    ASSERT_EQ(all.size(), static_cast<size_t>(kRifleCount));
    for (int a = 0; a < kRifleCount; ++a) {
        // Starting at a + 1 compares each pair once and never a rifle with itself: seven rifles
        // make 21 pairs.
        for (int b = a + 1; b < kRifleCount; ++b) {
            const Vec3 sizeA = all[a].high - all[a].low;
            const Vec3 sizeB = all[b].high - all[b].low;
            // Apart in what they are built of, or by at least 3 cm in length or height.
            const bool otherParts = all[a].triangles != all[b].triangles;
            // Width is left out. With equal triangle counts and heights, lengths of 1.10 and 1.12
            // count as alike, while 1.10 and 1.14 count as different.
            const bool otherSize = std::abs(sizeA.z - sizeB.z) > 0.03f || std::abs(sizeA.y - sizeB.y) > 0.03f;
            EXPECT_TRUE(otherParts || otherSize) << "rifles " << a + 1 << " and " << b + 1 << " look alike";
        }
    }
}

TEST_F(RifleModelTest, EveryRifleHasTheJointsItsClipsAndShellsUse) {
    engine.scenes().add("Models", 0, [](Scene& scene) {
        SceneObject& stand = scene.createObject("Stand");
        for (int number = 1; number <= kRifleCount; ++number) {
            SceneObject& model = buildRifleModel(scene, stand, "Rifle" + std::to_string(number), Vec3(0.0f), number, 0);
            // Paths start at the model's root, so renaming Body breaks all four lookups.
            for (const char* joint : {"Body", "Body/Metal", "Body/Bolt", "Body/ShellSpawn"}) {
                EXPECT_NE(model.transform().find(joint), nullptr) << "rifle " << number << " has no " << joint;
            }
            // The rifle draws in a handful of meshes, whatever it is built of.
            EXPECT_LE(model.getComponentsInChildren<MeshRenderer>(true).size(), 5u) << "rifle " << number;
        }
    });
    // The checks above run inside the scene builder, so a load that never reached it would
    // otherwise pass without testing a single rifle.
    EXPECT_TRUE(engine.loadSceneNow("Models"));
}

TEST_F(RifleModelTest, EveryRifleInTheHandsHasItsFourClipsAndItsOwnScope) {
    engine.scenes().add("Rig", 0, [](Scene& scene) { placePlayerRig(scene, Vec3(0.0f)); });
    ASSERT_TRUE(engine.loadSceneNow("Rig"));
    const GunHanddle* holder = engine.scene().find("Player")->getComponent<GunHanddle>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->Guns.size(), static_cast<size_t>(kRifleCount));
    // A set drops repeats, so its final size equals the rifle count only if no two scope pictures
    // have the same name. Names are compared, not pixels.
    std::set<std::string> scopes;
    for (const Handle<Gun>& handle : holder->Guns) {
        const Gun* gun = handle.get();
        ASSERT_NE(gun, nullptr);
        const ClipPlayer* clips = gun->object().getComponent<ClipPlayer>();
        ASSERT_NE(clips, nullptr);
        for (const char* clip : {"Idle", "Shoot", "Reload", "Bolt"}) {
            EXPECT_TRUE(clips->hasClip(clip)) << gun->object().name() << " has no \"" << clip << "\"";
        }
        // Both pictures must be there before the zoom picture's name is read; a missing one ends
        // the test here.
        ASSERT_TRUE(gun->CrosshairImg && gun->CrosshairZoom) << gun->object().name();
        scopes.insert(gun->CrosshairZoom->name);
    }
    EXPECT_EQ(scopes.size(), static_cast<size_t>(kRifleCount)) << "two rifles share a scope picture";
}

}  // namespace
}  // namespace tl::testing

// "RigTest": a practice range with targets of each hit zone, to drive the rig headless.
#include "scenes/practice_range_scene.hpp"

#include "assets/creature_builder.hpp"
#include "core/match_state.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/bullet_layers.hpp"
#include "rig/head_hit_zone.hpp"
#include "rig/target_damage.hpp"
#include "scenes/player_rig.hpp"
#include "scenes/scene_pieces.hpp"

namespace tl {

namespace {

// The range is live at once: it stands in for the mission HUD, which would
// otherwise hold the controls until a start button is pressed.
class RangeStart : public ComponentOf<RangeStart> {
public:
    void onWake() override {
        GUI_ControllerState::startLevel();
        GUI_ControllerState::gameover = false;
        context().setTimeScale(1.0f);
    }
    const char* typeName() const override { return "RangeStart"; }
};

// A boar that takes three hits and falls: it stands clear of the lines to the other targets.
void placeDamageTarget(Scene& scene) {
    constexpr const char* kKind = "boar";
    SceneObject* deadBody = buildDeadBody(scene, kKind, "RangeBoarDeadBody", 80.0f);
    Creature boar = buildDamageableCreature(scene, kKind, "RangeBoar", {15.0f, 0.0f, 25.0f}, -90.0f);
    if (!boar || !deadBody) return;
    auto& status = boar.root->addComponent<Status>();
    status.hp = 3;
    status.deadbody = {deadBody};
    status.deadbodyRootName = deadBodyRootBone(scene, kKind);
}

}  // namespace

void buildPracticeRangeScene(Scene& scene) {
    scene.createObject("Range").addComponent<RangeStart>();

    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setRotation(euler(50.0f, -30.0f, 0.0f));
    sun.addComponent<Light>();

    SceneObject& ground = scene.createObject("Terrain");
    constexpr float kSize = 200.0f;
    ground.transform().setPosition({-kSize / 2, 0.0f, -kSize / 2});
    ground.addComponent<TerrainCollider>().setHeights(2, {kSize, kSize}, {0.0f, 0.0f, 0.0f, 0.0f});
    addMesh(ground, makeHeightfieldMesh(2, 2, kSize, {0.0f, 0.0f, 0.0f, 0.0f}),
            colored(scene, "grass", {0.3f, 0.45f, 0.2f, 1.0f}));

    placePlayerRig(scene, Vec3(0.0f), 0.0f);

    // A stand with no collider of its own: only its head zone can be hit.
    SceneObject& stand =
        box(scene, "TargetHead", {-8.0f, 0.6f, 30.0f}, {0.2f, 1.2f, 0.2f}, {0.4f, 0.3f, 0.2f, 1.0f}, false);
    SceneObject& head = child(scene, stand, "Head", {0.0f, 0.9f, 0.0f});
    addMesh(head, makeBoxMesh(Vec3(0.6f)), colored(scene, "head", {0.8f, 0.3f, 0.3f, 1.0f}));
    head.addComponent<BoxCollider>().size = Vec3(0.6f);
    head.addComponent<Hit_Head>();

    box(scene, "TargetBody", {8.0f, 0.75f, 30.0f}, {1.5f, 1.5f, 0.5f}, {0.3f, 0.3f, 0.8f, 1.0f})
        .addComponent<Hit_Body>();

    SceneObject& deer = box(scene, "Deer", {-15.0f, 1.0f, 40.0f}, {0.8f, 1.0f, 1.8f}, {0.55f, 0.4f, 0.25f, 1.0f});
    deer.addComponent<Hit_Body>();
    SceneObject& deerHead = child(scene, deer, "DeerHead", {0.0f, 0.9f, 1.0f});
    addMesh(deerHead, makeBoxMesh(Vec3(0.4f)), colored(scene, "deerhead", {0.5f, 0.35f, 0.2f, 1.0f}));
    deerHead.addComponent<BoxCollider>().size = Vec3(0.4f);
    deerHead.addComponent<Hit_Head>();

    // A bush between the hunter and the deer: a round goes through the leaves to the deer.
    SceneObject& bush = scene.createObject("Bush");
    bush.setLayer(kFoliageLayer);
    bush.transform().setPosition({-10.9f, 0.9f, 29.0f});
    addMesh(bush, makeSphereMesh(1.1f, 10, 8), colored(scene, "bush", {0.25f, 0.42f, 0.17f, 1.0f}));
    auto& leaves = bush.addComponent<SphereCollider>();
    leaves.radius = 1.1f;
    leaves.stopsBullets = false;

    SceneObject& crate = box(scene, "Crate", {0.0f, 0.5f, 20.0f}, Vec3(1.0f), {0.6f, 0.45f, 0.25f, 1.0f});
    crate.addComponent<RigidBody>().mass = 5.0f;

    placeDamageTarget(scene);

    box(scene, "Wall", {25.0f, 2.0f, 10.0f}, {1.0f, 4.0f, 12.0f}, {0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace tl

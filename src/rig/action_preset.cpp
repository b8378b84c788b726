// AS_ActionPreset: the reactions every preset shares, the camera cuts and the ground clearance under a cut.
#include "rig/action_preset.hpp"

#include "platform/physics/physics_system.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/hit_zone.hpp"

namespace tl {

namespace {


// Turns what a bullet reports about its flight into flags on the action camera, and offers derived
// presets the cuts and slow motion they build on. AS_Bullet calls Initialize and Shoot first, then
// the detection and hit reactions, and OnBulletDestroy when a hit finishes it. The cuts work out a
// point, lift it clear of the ground through TerrainFloor and hand it to place.
SceneObject* rootOf(const AS_BulletHiter& zone) { return zone.RootObject.get(); }

}  // namespace

void AS_ActionPreset::Shoot(SceneObject&) {}

void AS_ActionPreset::FirstDetected(SceneObject&, SceneObject&, AS_BulletHiter& zone) {
    AS_ActionCamera* camera = cam();
    if (!camera) return;
    camera->Detected = true;
    camera->ObjectTargetRoot = rootOf(zone);
}

void AS_ActionPreset::TargetDetected(SceneObject&, SceneObject&, AS_BulletHiter& zone) {
    AS_ActionCamera* camera = cam();
    if (!camera) return;
    camera->Detected = true;
    camera->ObjectTargetRoot = rootOf(zone);
}

void AS_ActionPreset::TargetHited(SceneObject&, SceneObject&, AS_BulletHiter& zone) {
    AS_ActionCamera* camera = cam();
    if (!camera) return;
    camera->HitTarget = true;
    camera->ObjectTargetRoot = rootOf(zone);
}

void AS_ActionPreset::OnBulletDestroy() {
    AS_ActionCamera* camera = cam();
    // For a zone hit after the creation check, the bullet calls TargetHited before this, so
    // HitTarget is already set and the slow motion goes on.
    if (!camera || camera->HitTarget) return;
    // The round saw a zone but ended elsewhere: no slow motion for a miss, and no cinematic of it.
    camera->timeScaleTarget = 1.0f;
    if (camera->Detected) camera->ClearTarget();
}

void AS_ActionPreset::Initialize() { ActionCam = scene().findComponent<AS_ActionCamera>(); }

void AS_ActionPreset::onStart() {
    if (!ActionCam) Initialize();
}

std::optional<RayHit> AS_ActionPreset::PositionOnTerrain(const Vec3& position) {
    // Starting high above finds ground that lies over the point as well: for y = 3 the ray starts
    // at y = 103.
    return context().service<PhysicsSystem>().rayCast(position + axis::up * kFloorProbeHeight, -axis::up,
                                                      kUnlimited, kAllLayers);
}

Vec3 AS_ActionPreset::TerrainFloor(const Vec3& position) {
    if (!scene().findComponent<TerrainCollider>()) {
        log().info("No Terrain");
        return position;
    }
    const std::optional<RayHit> below = PositionOnTerrain(position);
    // A point already above the ground is left alone, however close: with ground at 4.5, a point
    // at y = 2 goes to 5.5, while one at y = 5 stays.
    if (!below || below->point.y <= position.y) return position;
    return {position.x, below->point.y + kFloorClearance, position.z};
}

void AS_ActionPreset::place(const Vec3& position, const Vec3& at) {
    AS_ActionCamera* camera = cam();
    if (!camera) return;
    Transform& view = camera->transform();
    view.setPosition(position);
    // Looking at its own position would give the camera no direction.
    if (at != position) view.lookAt(at);
}

void AS_ActionPreset::frontCut(SceneObject& target, const AS_BulletHiter& zone) {
    const Transform& t = target.transform();
    // The bullet stores the offset as hit point minus target position, before it calls the preset,
    // so adding the position back gives the meeting point even if the target has moved. Target
    // (10, 0, 0), offset (0, 1, 0) and forward (0, 0, 1) give (10, 1, 5) before the ground check.
    place(TerrainFloor(zone.PositionFocusOffset + t.position() + t.forward() * kCutDistance), t.position());
}

void AS_ActionPreset::bulletCut(SceneObject& target, SceneObject& bullet) {
    const Transform& t = target.transform();
    // The distance runs along the target's forward but is measured from the bullet, not from the
    // target.
    place(TerrainFloor(bullet.transform().position() + t.forward() * kCutDistance), t.position());
}

void AS_ActionPreset::slowMotion(float timescale, float duration) {
    if (AS_ActionCamera* camera = cam()) camera->Slowmotion(timescale, duration);
}

void AS_ActionPreset::remapReferences(const CloneMap& map) { map.remap(ActionCam); }

}  // namespace tl

// AS_ActionPreset: base of the bullet-camera presets: told by a bullet what its flight meets, it places and times the bullet camera.
#pragma once

#include <optional>

#include "platform/math/math.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/scene/component.hpp"
#include "rig/action_camera.hpp"

namespace tl {

class AS_BulletHiter;
class SceneObject;

/// A preset reacts to one bullet at a time; each derived preset does its own step for an
/// event and then the base's. Every reaction does nothing while the preset has no camera.
class AS_ActionPreset : public ComponentOf<AS_ActionPreset> {
public:
    /// Distance in front of the target at which a cut places the camera.
    static constexpr float kCutDistance = 5.0f;
    /// Height of the ground-clearance ray's start above the point, and the clearance kept.
    static constexpr float kFloorProbeHeight = 100.0f;
    static constexpr float kFloorClearance = 1.0f;

    Handle<AS_ActionCamera> ActionCam;
    /// Not used.
    float CameraRaylength = 40.0f;
    /// Copied into every bullet this preset handles.
    float BulletRaylength = 20.0f;
    float RunningRaylength = 40.0f;
    float FirstRaylength = 2000.0f;

    /// The bullet has been created.
    virtual void Shoot(SceneObject& bullet);
    /// A zone on the bullet's long detection ray.
    virtual void FirstDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone);
    /// The first zone the bullet's look-ahead ray saw.
    virtual void TargetDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone);
    /// A zone the bullet hit after its creation frame.
    virtual void TargetHited(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone);
    /// The bullet was finished by a hit.
    virtual void OnBulletDestroy();

    /// Finds the scene's bullet camera.
    void Initialize();
    /// The first thing straight below `position` (from high above it), if the scene has a terrain.
    std::optional<RayHit> PositionOnTerrain(const Vec3& position);
    /// `position`, raised to 1 above what lies under it when that is higher.
    Vec3 TerrainFloor(const Vec3& position);

    void onStart() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "AS_ActionPreset"; }

protected:
    /// The camera, or null: the derived presets' steps apply only with one.
    AS_ActionCamera* cam() const { return ActionCam.get(); }
    /// In front of the target where the bullet will meet the zone, looking at the target.
    void frontCut(SceneObject& target, const AS_BulletHiter& zone);
    /// In front of the target level with the bullet, looking at the target.
    void bulletCut(SceneObject& target, SceneObject& bullet);
    void slowMotion(float timescale, float duration);
    /// Places the action camera at `position` looking at `at`.
    void place(const Vec3& position, const Vec3& at);
};

}  // namespace tl

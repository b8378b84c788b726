// AS_Bullet: a fired round: finds what it hits by ray casts along its flight, pushes bodies, calls hit zones, counts misses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/scene/component.hpp"
#include "rig/hit_zone.hpp"

namespace tl {

class AS_ActionPreset;
class MeshRenderer;
class RigidBody;
struct RayHit;

/// On the bullet template. The bullet is a physical body pushed forward once;
/// it hits by rays, not by collisions: a long detection ray when it starts, then
/// each frame a hit ray and a look-ahead ray. The hit ray covers the whole path
/// flown since the last hit check and `BulletRaylength` (scaled with slow motion)
/// beyond it, so a fast round cannot step over a target between two frames.
class AS_Bullet : public ComponentOf<AS_Bullet> {
public:
    /// Every layer except 2, 4, 26, 27 and 29.
    static constexpr std::uint32_t ignoreWalkThru = 0xD3FFFFEBu;
    static constexpr float kShortestHitRay = 0.5f;
    /// Closer than this to the last hit check, metres, the round has not moved.
    static constexpr float kSamePlace = 1e-4f;
    /// Cosine between the path flown and the round's forward above which one ray covers both (0.08°).
    static constexpr float kStraightFlight = 0.999999f;
    static constexpr float kImpactLifetime = 5.0f;
    /// Closer than this to the main camera the round stays hidden.
    static constexpr float kHiddenNearCamera = 5.0f;

    /// Impact effect where the bullet hits something without a hit zone.
    Handle<SceneObject> ParticleHit;
    float ForceShoot = 1500.0f;
    int LifeTime = 3;
    int HitForce = 3000;
    int HitCountMax = 10;
    bool IgnoreLocalPlayer = true;
    /// The bullet is finished after its first processed hit.
    bool DestroyWhenHit = true;
    float BulletRaylength = 20.0f;
    float RunningRaylength = 40.0f;
    float FirstRaylength = 2000.0f;
    /// Homing: steer towards `targetLookat` in every physics step.
    bool TargetLocked = false;
    std::vector<Handle<SceneObject>> objectHittedList;
    Handle<SceneObject> targetLookat;
    Vec3 targetLookatOffset{0.0f};
    /// Finished: casts no more rays and is being destroyed.
    bool hited = false;
    /// Something ahead has been reported; the look-ahead happens once.
    bool cameraLook = false;
    int hitcount = 0;
    /// Hit zones on the long detection ray.
    int targetcount = 0;
    /// The bullet-camera preset in charge of this bullet, if the scene has a bullet camera.
    Handle<AS_ActionPreset> actionPreset;
    /// Distance from `pointShoot` to where the bullet hit a zone.
    float runningLength = 0.0f;
    /// Where the bullet was after its creation-time checks.
    Vec3 pointShoot{0.0f};

    /// Applies the ballistics of weapon `gun` (1..7); other numbers change nothing.
    void applyBallistics(int gun);
    /// Does nothing: collisions play no part in a hit.
    void HitTarget(const Handle<SceneObject>&) {}

    void onStart() override;
    void onUpdate() override;
    void onStep() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "AS_Bullet"; }

private:
    /// Takes a preset from the scene's bullet camera, tells it of the shot and takes its ray lengths.
    void joinBulletCamera();
    /// The preset in charge of this bullet, if any.
    AS_ActionPreset* reporting() const;
    /// Tells the scene's shot card what this round hit, how far and how long it flew.
    void recordShot(float distance, const std::string& zone);
    bool hitCheck(bool first);
    /// What lies on the path from the last hit check to here, then `reach` ahead, in that order.
    std::vector<RayHit> pathHits(const Vec3& forward, float reach) const;
    void longDetection();
    void lookAhead();
    /// The nearest hit along `forward` that a round does not pass through.
    std::optional<RayHit> firstStop(const Vec3& forward, float length) const;
    /// Soft cover without a zone: the round goes on as if it were not there.
    static bool passesThrough(const RayHit& hit);
    /// Not "Player" and not another bullet.
    bool countsAsTarget(const SceneObject& object) const;
    bool alreadyHit(const SceneObject& object) const;
    void spawnImpact(const Handle<SceneObject>& effect, const RayHit& hit, bool onTerrain);
    void showNearCamera();
    void setRendererShown(bool shown);

    /// Where the bullet was when its last hit check ended.
    Vec3 lastChecked_{0.0f};
    /// The physics clock when the bullet started, for the flight of a round without a body to time it by.
    double firedAt_ = 0.0;
    /// The rifle whose ballistics it took.
    int gun_ = 0;
};

}  // namespace tl

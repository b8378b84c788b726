// AS_ActionCamera: the bullet camera: takes the screen from the player's cameras for a short cinematic, slows time, gives the screen back.
#pragma once

#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class AS_ActionPreset;
class Camera;
class SceneObject;

/// Class-level values of `AS_ActionCamera`.
struct AS_ActionCameraState {
    /// The physics step at a time scale of 1, taken when a bullet camera starts.
    static float initialFixedTimeStep;

    static void reset();
};

/// One per level scene, on the object that carries the action camera (normally disabled)
/// and its audio listener. The presets drive it from what each bullet reports; target damage
/// writes `ObjectTarget` and reads `ObjectTargetRoot`.
class AS_ActionCamera : public ComponentOf<AS_ActionCamera> {
public:
    /// The follow offset eases towards this while following.
    static constexpr Vec3 kRestingOffset{0.0f, 0.1f, 0.0f};
    /// The turn towards `PositionLookAt`: interpolation factor per physics step = step length × this.
    static constexpr float kTurnMult = 50.0f;
    static constexpr float kLowestTimeScale = 0.0f;
    static constexpr float kHighestTimeScale = 100.0f;

    /// Presets to choose from for each bullet.
    std::vector<Handle<AS_ActionPreset>> ActionPresets;
    /// What the action camera looks at.
    Handle<SceneObject> ObjectTarget;
    /// What the action camera travels with (the bullet for the follow preset).
    Handle<SceneObject> ObjectFollowing;
    /// The animal the zone involved belongs to (the zone's `RootObject`).
    Handle<SceneObject> ObjectTargetRoot;
    /// Not used.
    Vec3 Position{0.0f};
    Vec3 PositionOffset{0.0f};
    /// Constant extra follow offset.
    Vec3 PositionFollowOffset{0.0f};
    /// Where the camera turns to; `ObjectTarget`'s position while there is one.
    Vec3 PositionLookAt{0.0f};
    /// Not used.
    float Raduis = 5.0f;
    /// Seconds of game time an action lasts from its last start.
    float TimeDuration = 2.0f;
    /// Seconds after which the time-scale target returns to 1.
    float SlowTimeDuration = 2.0f;
    float FollowingMult = 10.0f;
    float FollowingReduceMult = 20.0f;
    /// −1: a random preset per bullet; otherwise the preset at this index.
    int PresetIndex = -1;
    /// The action camera has the screen.
    bool InAction = false;
    /// A zone was detected for the current shot.
    bool Detected = false;
    /// A zone was hit by the current shot.
    bool HitTarget = false;
    /// Rate at which the time scale approaches its target.
    float TimeChangeSpeed = 10.0f;
    float timeTemp = 0.0f;
    float slowtimeTemp = 0.0f;
    std::vector<bool> cameraEnabledTemp;
    std::vector<bool> audiolistenerEnabledTemp;
    float timeScaleTarget = 1.0f;
    /// The cameras' states are saved: the takeover is in force.
    bool cameraTemp = false;
    std::vector<Handle<Camera>> cams;

    /// A preset for a new bullet: the one at `PresetIndex` when that is in range, else one at random;
    /// null without presets.
    AS_ActionPreset* GetPresets();
    /// Starts or restarts an action: takes the screen with the action camera and its listener.
    void setTarget();
    void ActionBullet(float actionduration);
    void Slowmotion(float timescale, float slowduration);
    void TimeSet(float scale);
    /// Saves and switches off every camera and its listener, once per takeover.
    void CameraActive();
    /// Gives each camera back its saved state, when the scene still has as many cameras.
    void CameraRestore();
    /// Ends the action and forgets its objects.
    void ClearTarget();
    /// The unit vector from point2 towards point1.
    static Vec3 Direction(const Vec3& point1, const Vec3& point2);

    /// The action camera on this object, if any.
    Camera* actionCamera() const;
    /// The preset the last `GetPresets` gave out (for the report).
    AS_ActionPreset* lastPreset() const { return lastPreset_.get(); }

    void onStart() override;
    void onUpdate() override;
    void onStep() override;
    void onDestroy() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "AS_ActionCamera"; }

private:
    /// Cameras on active objects, switched on or off, in scene order.
    std::vector<Camera*> sceneCameras() const;
    void easeTimeScale();
    void keepOthersOff();

    Handle<AS_ActionPreset> lastPreset_;
};

}  // namespace tl

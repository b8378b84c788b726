// AS_ActionCamera: preset choice, the takeover and restore of the cameras, time-scale easing and the follow and turn of the camera.
#include "rig/action_camera.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/action_preset.hpp"

namespace tl {

// Hands the view from the scene's cameras to the bullet camera and back, and eases the game in and
// out of slow motion. setTarget saves which cameras and listeners were on and switches them off;
// onStep then follows and turns until onUpdate finds the duration over and calls ClearTarget. Slow
// motion has its own timer, so it may end before or after the action. The fixed step captured in
// onStart is the base from which the later step lengths are worked out.
float AS_ActionCameraState::initialFixedTimeStep = 1.0f;

namespace {

const bool registeredActionCamera = registerSharedState({
    "AS_ActionCamera",
    [] { AS_ActionCameraState::reset(); },
    ReportSection::match,
    {},
});

}  // namespace

void AS_ActionCameraState::reset() { initialFixedTimeStep = 1.0f; }

AS_ActionPreset* AS_ActionCamera::GetPresets() {
    const int count = static_cast<int>(ActionPresets.size());
    if (count == 0) return nullptr;
    // The draw is made even when a valid PresetIndex then replaces it, so fixing the preset does
    // not change how many random numbers are used.
    int index = random().range(0, count);
    if (PresetIndex >= 0 && PresetIndex < count) index = PresetIndex;
    lastPreset_ = ActionPresets[static_cast<size_t>(index)];
    return lastPreset_.get();
}

void AS_ActionCamera::setTarget() {
    timeTemp = static_cast<float>(time().time);
    InAction = true;
    // This has to come first: it switches off every camera in the scene, the action camera
    // included, and the lines after it switch that one back on.
    CameraActive();
    if (Camera* own = actionCamera()) own->setEnabled(true);
    if (AudioListener* ears = object().getComponent<AudioListener>()) ears->setEnabled(true);
}

void AS_ActionCamera::ActionBullet(float actionduration) {
    TimeDuration = actionduration;
    setTarget();
}

void AS_ActionCamera::Slowmotion(float timescale, float slowduration) {
    SlowTimeDuration = slowduration;
    timeScaleTarget = timescale;
    // The stamp is scaled time, so the duration stretches with the slowdown: 1 second at a steady
    // scale of 0.5 lasts 2 real seconds.
    slowtimeTemp = static_cast<float>(time().time);
}

void AS_ActionCamera::TimeSet(float scale) { timeScaleTarget = scale; }

std::vector<Camera*> AS_ActionCamera::sceneCameras() const { return scene().findComponents<Camera>(); }

void AS_ActionCamera::CameraActive() {
    // A second shot during an action must not save again, or the switched-off states would replace
    // the real ones.
    if (cameraTemp) return;
    cams.clear();
    cameraEnabledTemp.clear();
    audiolistenerEnabledTemp.clear();
    for (Camera* camera : sceneCameras()) {
        cams.emplace_back(camera);
        cameraEnabledTemp.push_back(camera->enabled());
        AudioListener* ears = camera->object().getComponent<AudioListener>();
        // A camera without a listener still gets an entry, false, so that one index fits all the
        // saved lists.
        audiolistenerEnabledTemp.push_back(ears && ears->enabled());
    }
    for (Camera* camera : sceneCameras()) {
        camera->setEnabled(false);
        if (AudioListener* ears = camera->object().getComponent<AudioListener>()) ears->setEnabled(false);
    }
    cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
    cameraTemp = false;
    const std::vector<Camera*> now = sceneCameras();
    // A camera came or went during the action: which saved state is whose is unknown, so none is given back.
    if (now.size() != cameraEnabledTemp.size()) return;
    // States are paired by position in the list, not by camera, so this relies on the scene
    // listing its cameras in the same order as at the takeover.
    for (size_t i = 0; i < now.size(); ++i) {
        now[i]->setEnabled(cameraEnabledTemp[i]);
        if (AudioListener* ears = now[i]->object().getComponent<AudioListener>()) {
            ears->setEnabled(audiolistenerEnabledTemp[i]);
        }
    }
}

void AS_ActionCamera::ClearTarget() {
    HitTarget = false;
    InAction = false;
    Detected = false;
    ObjectTarget.reset();
    ObjectFollowing.reset();
    ObjectTargetRoot.reset();
    CameraRestore();
}

// Unit vector from point2 towards point1; coinciding points give zero instead of a division by
// zero.
Vec3 AS_ActionCamera::Direction(const Vec3& point1, const Vec3& point2) {
    const Vec3 d = point1 - point2;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : Vec3(0.0f);
}

Camera* AS_ActionCamera::actionCamera() const { return object().getComponent<Camera>(); }

void AS_ActionCamera::onStart() { AS_ActionCameraState::initialFixedTimeStep = time().fixedDeltaTime; }

void AS_ActionCamera::onUpdate() {
    easeTimeScale();
    const float now = static_cast<float>(time().time);
    if (InAction && now >= timeTemp + TimeDuration) ClearTarget();
    if (now >= slowtimeTemp + SlowTimeDuration) timeScaleTarget = 1.0f;
    if (cameraTemp) keepOthersOff();
}

void AS_ActionCamera::easeTimeScale() {
    const float scale = time().timeScale;
    // The frame time is itself scaled, so the approach slows as the scale falls.
    const float d = (timeScaleTarget - scale) * time().deltaTime * TimeChangeSpeed;
    const float eased = scale + d;
    // A value outside the limits is dropped, not clamped, and the scale stays as it was. From 1
    // towards 0.2 with a frame of 0.02 and a speed of 5, the change is -0.08 and the scale becomes
    // 0.92.
    if (eased >= kLowestTimeScale && eased <= kHighestTimeScale) context().setTimeScale(eased);
    // A scale of 0 (paused) leaves the step as it was: a step of no length is refused.
    context().setFixedDeltaTime(AS_ActionCameraState::initialFixedTimeStep * time().timeScale);
}

void AS_ActionCamera::keepOthersOff() {
    const Camera* own = actionCamera();
    for (const Handle<Camera>& handle : cams) {
        Camera* camera = handle.get();
        // Repeated every frame while the takeover lasts, so a saved camera that other code
        // switches on goes off again.
        if (camera && camera != own) camera->setEnabled(false);
    }
}

void AS_ActionCamera::onStep() {
    if (!InAction) return;
    const float step = time().deltaTime;
    // When the target is gone, the last known point stays in use and the camera keeps looking
    // there.
    if (SceneObject* target = ObjectTarget.get()) PositionLookAt = target->transform().position();
    if (SceneObject* followed = ObjectFollowing.get()) {
        const Vec3 goal = followed->transform().position() + PositionOffset + PositionFollowOffset;
        PositionOffset = lerp(PositionOffset, kRestingOffset, step * FollowingReduceMult);
        // The blend covers a share of the remaining gap: a step of 0.02 with a multiplier of 5
        // closes a tenth of it. Moving before the turn below lets the look direction start from
        // the new position.
        transform().setPosition(lerp(transform().position(), goal, step * FollowingMult));
    }
    const Vec3 toward = PositionLookAt - transform().position();
    // With the camera exactly on the point there is no direction to look in, so the rotation is
    // kept.
    if (glm::dot(toward, toward) > 0.0f) {
        transform().setRotation(slerp(transform().rotation(), lookRotation(toward), step * kTurnMult));
    }
}

void AS_ActionCamera::onDestroy() {
    // Leaving the scene in slow motion would leave the next scene's physics on the short step.
    if (started()) context().setFixedDeltaTime(AS_ActionCameraState::initialFixedTimeStep);
}

void AS_ActionCamera::remapReferences(const CloneMap& map) {
    for (auto& preset : ActionPresets) map.remap(preset);
    map.remap(ObjectTarget);
    map.remap(ObjectFollowing);
    map.remap(ObjectTargetRoot);
    for (auto& camera : cams) map.remap(camera);
    map.remap(lastPreset_);
}

}  // namespace tl

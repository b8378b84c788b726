// AP_HitSlowPreset: a short slow cut as the round nears the animal, then a near stop of time on the hit.
#include "rig/hit_slow_preset.hpp"

namespace tl {

// Unlocks the shot, so the front cut can be made again for this round; without a camera there is
// nothing to unlock and only the base step runs.
void AP_HitSlowPreset::Shoot(SceneObject& bullet) {
    if (cam()) locked = false;
    AS_ActionPreset::Shoot(bullet);
}

void AP_HitSlowPreset::FirstDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    // A running action keeps the target it already has.
    if (AS_ActionCamera* camera = cam(); camera && !camera->InAction) camera->ObjectTarget = target;
    AS_ActionPreset::FirstDetected(target, bullet, zone);
}

void AP_HitSlowPreset::TargetDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    // Skipped while an action runs, so a cut in progress is not restarted by a further detection.
    if (AS_ActionCamera* camera = cam(); camera && !camera->InAction) {
        camera->ObjectTarget = target;
        frontCut(target, zone);
        slowMotion(0.1f, 0.05f);
        camera->ActionBullet(1.0f);
        // Tells TargetHited that the front view is already placed, so it does not cut a second
        // time on impact.
        locked = true;
    }
    AS_ActionPreset::TargetDetected(target, bullet, zone);
}

void AP_HitSlowPreset::TargetHited(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    if (AS_ActionCamera* camera = cam()) {
        camera->ObjectTarget = target;
        if (camera->InAction) {
            camera->ActionBullet(1.2f);
            slowMotion(0.01f, 0.034f);
            if (!locked) frontCut(target, zone);
        } else {
            // With no action running there is no approach view to continue, so the cut is made
            // here whatever `locked` says.
            bulletCut(target, bullet);
            camera->ActionBullet(1.2f);
            slowMotion(0.01f, 0.034f);
        }
    }
    AS_ActionPreset::TargetHited(target, bullet, zone);
}

}  // namespace tl

// AP_SlowHitPreset: slows time for a second in front of the animal the round is about to meet, then cuts on the hit.
#include "rig/slow_hit_preset.hpp"

namespace tl {

void AP_SlowHitPreset::Shoot(SceneObject& bullet) {
    // A new shot must be free to place the camera again, or TargetHited would skip its front cut
    // because of the previous shot.
    if (cam()) locked = false;
    AS_ActionPreset::Shoot(bullet);
}

void AP_SlowHitPreset::FirstDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    // Only aims the camera at the target, without a cut or slow motion; while an action runs, its
    // target is left alone.
    if (AS_ActionCamera* camera = cam(); camera && !camera->InAction) camera->ObjectTarget = target;
    AS_ActionPreset::FirstDetected(target, bullet, zone);
}

void AP_SlowHitPreset::TargetDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    if (AS_ActionCamera* camera = cam(); camera && !camera->InAction) {
        camera->ObjectTarget = target;
        frontCut(target, zone);
        // Tells TargetHited that the front view is already set, so the hit keeps this view instead
        // of cutting a second time.
        locked = true;
        slowMotion(0.1f, 1.0f);
        camera->ActionBullet(1.0f);
    }
    AS_ActionPreset::TargetDetected(target, bullet, zone);
}

void AP_SlowHitPreset::TargetHited(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    if (AS_ActionCamera* camera = cam()) {
        camera->ObjectTarget = target;
        if (camera->Detected) {
            slowMotion(0.1f, 0.05f);
            camera->ActionBullet(1.0f);
            // Reached without the lock when TargetDetected found an action already running and so
            // placed nothing; the front cut is then made at the hit.
            if (!locked) frontCut(target, zone);
        } else {
            // With nothing detected beforehand there was no approach to show, so the cut is made
            // from the bullet at the moment of the hit.
            bulletCut(target, bullet);
            camera->ActionBullet(1.5f);
            slowMotion(0.01f, 0.05f);
        }
    }
    AS_ActionPreset::TargetHited(target, bullet, zone);
}

}  // namespace tl

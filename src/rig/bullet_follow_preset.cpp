// AP_BulletFollowPreset: rides beside the round from the shot, closes in as it nears the animal, lets it go on the hit.
#include "rig/bullet_follow_preset.hpp"

#include "platform/scene/scene_object.hpp"

namespace tl {

// Takes one shot through its stages, sharing locked and the camera's ObjectFollowing between them.
// FirstDetected starts a ride only when the camera is not already in an action; TargetDetected and
// TargetHited then ask riding() whether to carry the ride on or make a cut instead. The handle is
// tested beside the flag because it can be empty while locked is still set, as it is after a hit.
// Each stage hands on to AS_ActionPreset even without a camera.
bool AP_BulletFollowPreset::riding() const {
    const AS_ActionCamera* camera = cam();
    return locked && camera && camera->ObjectFollowing;
}

void AP_BulletFollowPreset::Shoot(SceneObject& bullet) {
    if (cam()) locked = false;
    AS_ActionPreset::Shoot(bullet);
}

void AP_BulletFollowPreset::FirstDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    if (AS_ActionCamera* camera = cam()) {
        locked = false;
        if (!camera->InAction) {
            camera->ObjectTarget = bullet;
            camera->ObjectFollowing = bullet;
            const Transform& round = bullet.transform();
            // Two to the right and two up, so about 2.8 from the round, worked out once from how
            // the round is turned now.
            camera->PositionOffset = (round.right() + round.up()) * kRideOffset;
            // Turned towards the round from where it stood, then put on it: the ride starts from there.
            camera->transform().lookAt(round.position());
            // Once the two positions coincide lookAt has no direction to turn to, so the turn has
            // to come first.
            camera->transform().setPosition(round.position());
            camera->ActionBullet(1.0f);
            slowMotion(0.3f, 0.5f);
            camera->FollowingReduceMult = 30.0f;
            camera->FollowingMult = 20.0f;
            locked = true;
        }
    }
    AS_ActionPreset::FirstDetected(target, bullet, zone);
}

void AP_BulletFollowPreset::TargetDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    if (AS_ActionCamera* camera = cam()) {
        camera->ObjectTarget = target;
        if (riding()) {
            camera->FollowingReduceMult = 80.0f;
            camera->FollowingMult = 100.0f;
            slowMotion(0.3f, 0.2f);
        } else {
            frontCut(target, zone);
            slowMotion(0.1f, 0.05f);
        }
        camera->ActionBullet(2.0f);
    }
    AS_ActionPreset::TargetDetected(target, bullet, zone);
}

void AP_BulletFollowPreset::TargetHited(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    if (AS_ActionCamera* camera = cam()) {
        camera->ObjectTarget = target;
        if (riding()) {
            camera->ActionBullet(0.2f);
            slowMotion(0.1f, 0.2f);
        } else {
            bulletCut(target, bullet);
            camera->ActionBullet(1.2f);
            slowMotion(0.01f, 0.034f);
        }
        // Cleared after the branch above, because riding() reads it.
        camera->ObjectFollowing.reset();
    }
    AS_ActionPreset::TargetHited(target, bullet, zone);
}

}  // namespace tl

// AP_FastHit: frames the animal the round will meet, and cuts to it on the hit without slowing time.
#include "rig/fast_hit_preset.hpp"

namespace tl {

void AP_FastHit::FirstDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    if (AS_ActionCamera* camera = cam(); camera && !camera->InAction) camera->ObjectTarget = target;
    AS_ActionPreset::FirstDetected(target, bullet, zone);
}

void AP_FastHit::TargetHited(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) {
    if (AS_ActionCamera* camera = cam()) {
        camera->ObjectTarget = target;
        frontCut(target, zone);
        camera->ActionBullet(kHitDuration);
    }
    AS_ActionPreset::TargetHited(target, bullet, zone);
}

}  // namespace tl

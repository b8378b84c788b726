// AP_SlowHitPreset: bullet-camera preset: a long slow approach in front of the animal, then the hit.
#pragma once

#include "rig/action_preset.hpp"

namespace tl {

class AP_SlowHitPreset : public ComponentOf<AP_SlowHitPreset, AS_ActionPreset> {
public:
    /// The camera has been placed for this shot.
    bool locked = false;

    void Shoot(SceneObject& bullet) override;
    void FirstDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    void TargetDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    /// Decided by whether a zone was detected for this shot.
    void TargetHited(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    const char* typeName() const override { return "AP_SlowHitPreset"; }
};

}  // namespace tl

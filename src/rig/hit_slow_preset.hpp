// AP_HitSlowPreset: bullet-camera preset: cuts in front of the animal as the round comes near, and nearly stops time on the hit.
#pragma once

#include "rig/action_preset.hpp"

namespace tl {

class AP_HitSlowPreset : public ComponentOf<AP_HitSlowPreset, AS_ActionPreset> {
public:
    /// The camera has been placed for this shot.
    bool locked = false;

    void Shoot(SceneObject& bullet) override;
    void FirstDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    void TargetDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    /// Decided by whether an action runs.
    void TargetHited(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    const char* typeName() const override { return "AP_HitSlowPreset"; }
};

}  // namespace tl

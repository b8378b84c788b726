// AP_FastHit: bullet-camera preset: a cut in front of the animal when the round hits, at full speed.
#pragma once

#include "rig/action_preset.hpp"

namespace tl {

class AP_FastHit : public ComponentOf<AP_FastHit, AS_ActionPreset> {
public:
    static constexpr float kHitDuration = 1.0f;

    void FirstDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    void TargetHited(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    const char* typeName() const override { return "AP_FastHit"; }
};

}  // namespace tl

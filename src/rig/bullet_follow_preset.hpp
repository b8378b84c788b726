// AP_BulletFollowPreset: bullet-camera preset: the camera rides beside the round to the animal.
#pragma once

#include "rig/action_preset.hpp"

namespace tl {

class AP_BulletFollowPreset : public ComponentOf<AP_BulletFollowPreset, AS_ActionPreset> {
public:
    /// Where the ride starts, beside the round: (its right + its up) × this.
    static constexpr float kRideOffset = 2.0f;

    /// The camera rides with this shot's round.
    bool locked = false;

    void Shoot(SceneObject& bullet) override;
    void FirstDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    void TargetDetected(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    void TargetHited(SceneObject& target, SceneObject& bullet, AS_BulletHiter& zone) override;
    const char* typeName() const override { return "AP_BulletFollowPreset"; }

private:
    /// Riding with a round that is still there.
    bool riding() const;
};

}  // namespace tl

// MouseLooking: the lean look variant: turns its object from drags on the right half of the screen, with recoil and sway but no bob.
#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "rig/look_steps.hpp"
#include "rig/touch_area.hpp"

namespace tl {

/// Reads its own touch area instead of taking the aim from the touch controls,
/// and has no camera bob, weapon coupling or motor.
class MouseLooking : public ComponentOf<MouseLooking>, public LookFields {
public:
    // `sensitivityY` follows `sensitivityX` every frame.
    /// The right half of the screen, set when the component starts.
    TouchScreenVal touch;

    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Stun(float val) { stunY = val; }
    static float ClampAngle(float angle, float min, float max);

    void onStart() override;
    void onUpdate() override;
    const char* typeName() const override { return "MouseLooking"; }
};

}  // namespace tl

// The lean look variant: turns its object from drags on the right half of the screen, with recoil and sway but no bob.
#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "rig/touch_screen_val.hpp"

namespace tl {

/// Reads its own touch area instead of taking the aim from the touch controls,
/// and has no camera bob, weapon coupling or motor.
class MouseLooking : public ComponentOf<MouseLooking> {
public:
    float sensitivityX = 15.0f;
    /// Follows `sensitivityX` every frame.
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float delayMouse = 3.0f;
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    bool Noise = false;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    Quat originalRotation = identityRotation();
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    float stunY = 0.0f;
    float breathHolderValtarget = 1.0f;
    float breathHolderVal = 1.0f;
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

// MouseLooking: the lean look: two smoothed readings of its own area a frame, one for yaw and one for pitch.
#include "rig/mouse_look.hpp"

#include <cmath>

#include "platform/input/input.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"
#include "rig/look_steps.hpp"
#include "rig/look_controller.hpp"

namespace tl {

float MouseLooking::ClampAngle(float angle, float min, float max) { return FPSController::ClampAngle(angle, min, max); }

void MouseLooking::onStart() {
    if (RigidBody* body = object().getComponent<RigidBody>()) body->freezeRotation = true;
    originalRotation = transform().localRotation();
    const int w = input().screenWidth();
    const int h = input().screenHeight();
    touch = TouchScreenVal(Rect{static_cast<float>(w / 2), 0.0f, static_cast<float>(w), static_cast<float>(h)});
}

void MouseLooking::onUpdate() {
    sensitivityY = sensitivityX;
    const float dt = time().deltaTime;
    look::decayRecoilAndSway(*this, time().time, random());
    // The second reading follows the first one's smoothing step, so the pitch gets about half the drag.
    const float x = touch.OnDragDirection(input(), true).x;
    rotationX = rotationXtemp + x * sensitivityX * dt + noisedeltaX * breathHolderVal;
    const float y = touch.OnDragDirection(input(), true).y;
    rotationY = rotationYtemp - y * sensitivityY * dt + noisedeltaY * breathHolderVal;
    look::clampAndTurn(*this, transform());
}

}  // namespace tl

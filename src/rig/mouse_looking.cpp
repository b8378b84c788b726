// The lean look: two smoothed readings of its own area a frame, one for yaw and one for pitch.
#include "rig/mouse_looking.hpp"

#include <cmath>

#include "platform/input/input.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"
#include "rig/fps_controller.hpp"

namespace tl {

namespace {
// Rebuilds the rotation every frame from stored yaw and pitch angles instead of turning the object
// a little further. Each update offsets last frame's angles by the drag and the sway, clamps them,
// applies them on top of the rotation captured at start, and stores them for the next frame.
// `onStart` has to come first, because it supplies both that base rotation and the touch area.
constexpr float kStunDecay = 20.0f;
constexpr float kSwayEase = 100.0f;
constexpr float kBreathEase = 10.0f;
const Vec3 kLeft{-1.0f, 0.0f, 0.0f};
}  // namespace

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
    // Loses a twentieth per frame whatever the frame time: a stun of 20 becomes 19, then 18.05.
    stunY -= stunY / kStunDecay;
    if (Noise) {
        const float t = static_cast<float>(time().time);
        const float r1 = static_cast<float>(random().range(-10, 10));
        const float r2 = static_cast<float>(random().range(-10, 10));
        // With `noiseX` at 0.1 the value aimed for stays within 0.2 either way, and only a
        // hundredth of the gap is closed per frame, which turns the random jumps into a slow sway.
        noisedeltaX += (noiseX * std::cos(t) * r1 / 5.0f - noisedeltaX) / kSwayEase;
        noisedeltaY += (noiseY * std::sin(t) * r2 / 5.0f - noisedeltaY) / kSwayEase;
    } else {
        noisedeltaX = 0.0f;
        noisedeltaY = 0.0f;
    }
    // The second reading follows the first one's smoothing step, so the pitch gets about half the drag.
    const float x = touch.OnDragDirection(input(), true).x;
    rotationX = rotationXtemp + x * sensitivityX * dt + noisedeltaX * breathHolderVal;
    const float y = touch.OnDragDirection(input(), true).y;
    // Drag y grows downward, so subtracting it makes an upward drag raise `rotationY`.
    rotationY = rotationYtemp - y * sensitivityY * dt + noisedeltaY * breathHolderVal;
    if (rotationX >= 360.0f || rotationX <= -360.0f) {
        rotationX = 0.0f;
        rotationXtemp = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);
    // Recoil is added after the clamp and never stored in `rotationYtemp`: at a pitch of 60 a stun
    // of 5 gives 65, and the aim returns to 60 as the stun decays.
    transform().setLocalRotation(originalRotation * angleAxis(rotationX, axis::up) *
                                 angleAxis(rotationY + stunY, kLeft));
    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / kBreathEase;
}

}  // namespace tl

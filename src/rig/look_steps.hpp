// The look steps both look controllers share: recoil decay, breathing sway, clamps and the turn.
#pragma once

#include <cmath>

#include "platform/math/math.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/transform.hpp"

namespace tl {

/// The tuning and state both look controllers carry, under the names the game uses for them.
struct LookFields {
    /// Degrees per pixel per second.
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float delayMouse = 3.0f;
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    /// Breathing sway on; the gun sets it while the scope is in use.
    bool Noise = false;
    /// Yaw relative to the start rotation, degrees.
    float rotationX = 0.0f;
    /// Pitch, degrees; positive looks up.
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    Quat originalRotation = identityRotation();
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    /// Recoil pitch, degrees; loses a twentieth every frame.
    float stunY = 0.0f;
    /// 1 breathing normally, 0 breath held.
    float breathHolderValtarget = 1.0f;
    float breathHolderVal = 1.0f;
};

}  // namespace tl

namespace tl::look {

inline constexpr float kStunDecay = 20.0f;
inline constexpr float kSwayEase = 100.0f;
inline constexpr float kBreathEase = 10.0f;
inline const Vec3 kLeft{-1.0f, 0.0f, 0.0f};

/// Recoil loses a twentieth a frame; with sway on, the aim drifts on a slow
/// random circle, otherwise it is steady. `Look` is either look controller.
template <class Look>
void decayRecoilAndSway(Look& l, double time, Random& random) {
    l.stunY -= l.stunY / kStunDecay;
    if (l.Noise) {
        const float t = static_cast<float>(time);
        const float r1 = static_cast<float>(random.range(-10, 10));
        const float r2 = static_cast<float>(random.range(-10, 10));
        l.noisedeltaX += (l.noiseX * std::cos(t) * r1 / 5.0f - l.noisedeltaX) / kSwayEase;
        l.noisedeltaY += (l.noiseY * std::sin(t) * r2 / 5.0f - l.noisedeltaY) / kSwayEase;
    } else {
        l.noisedeltaX = 0.0f;
        l.noisedeltaY = 0.0f;
    }
}

/// Yaw snaps back after a whole turn, both angles are clamped, the view turns
/// (recoil adds to the pitch) and the breath eases towards its target.
template <class Look>
void clampAndTurn(Look& l, Transform& transform) {
    if (l.rotationX >= 360.0f || l.rotationX <= -360.0f) {
        l.rotationX = 0.0f;
        l.rotationXtemp = 0.0f;
    }
    l.rotationX = Look::ClampAngle(l.rotationX, l.minimumX, l.maximumX);
    l.rotationY = Look::ClampAngle(l.rotationY, l.minimumY, l.maximumY);
    l.rotationYtemp = Look::ClampAngle(l.rotationYtemp, l.minimumY, l.maximumY);
    transform.setLocalRotation(l.originalRotation * angleAxis(l.rotationX, axis::up) *
                               angleAxis(l.rotationY + l.stunY, kLeft));
    l.rotationXtemp = l.rotationX;
    l.rotationYtemp = l.rotationY;
    l.breathHolderVal += (l.breathHolderValtarget - l.breathHolderVal) / kBreathEase;
}

}  // namespace tl::look

// Math conventions of the engine: left-handed, y up, z forward, angles in degrees at the API.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

namespace axis {
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
}  // namespace axis

inline Quat identityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

/// Rotation from Euler angles in degrees, applied z first, then x, then y
/// (roll, then pitch, then yaw). Positive x pitches the forward axis down,
/// positive y turns it to the right.
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }

/// Euler angles in degrees (each in [0, 360)) that rebuild `rotation` with `euler`.
Vec3 eulerAngles(const Quat& rotation);

/// Rotation of `degrees` about `axisDirection` (normalised inside).
Quat angleAxis(float degrees, const Vec3& axisDirection);

/// Rotation whose forward axis points along `forwardDirection` with its up
/// axis as close to `upDirection` as possible. A zero direction gives identity.
Quat lookRotation(const Vec3& forwardDirection, const Vec3& upDirection = axis::up);

/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

/// Angle in degrees between two directions, 0..180.
float angleBetween(const Vec3& a, const Vec3& b);

/// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
float deltaAngle(float current, float target);

/// An angle brought into [-180, 180] by whole turns and then clamped to [lo, hi].
float clampAngle(float degrees, float lo, float hi);

/// Moves `current` towards `target` by at most `maxDelta`, never past it.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);

/// Rotates `current` towards `target` by at most `maxDegrees`.
Quat rotateTowards(const Quat& current, const Quat& target, float maxDegrees);

/// Linear interpolation with `t` clamped to [0, 1].
float lerp(float a, float b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
/// Spherical interpolation with `t` clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);

/// Pure scale matrix, as the GUI uses to draw in a design resolution.
Mat4 scaleMatrix(const Vec3& scale);

float clamp(float value, float lo, float hi);
float clamp01(float value);

/// Smallest float step that still tells two frame times apart; used for
/// "approximately equal" comparisons of positions.
inline constexpr float kEpsilon = 1e-5f;

}  // namespace tl

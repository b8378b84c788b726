// Conventions on top of GLM: Euler order z-x-y, degrees, clamped interpolation.
#include "platform/math/math.hpp"

#include <algorithm>
#include <cmath>

namespace tl {

Quat euler(const Vec3& degrees) {
    const Quat yaw = glm::angleAxis(degrees.y * kDegToRad, axis::up);
    const Quat pitch = glm::angleAxis(degrees.x * kDegToRad, axis::right);
    const Quat roll = glm::angleAxis(degrees.z * kDegToRad, axis::forward);
    // The rightmost factor acts first. eulerAngles takes apart exactly this product, so the two
    // must change together.
    return yaw * pitch * roll;
}

static float wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative value plus 360 can round to exactly 360, which has to come out as 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

Vec3 eulerAngles(const Quat& rotation) {
    // Decompose R = Ry * Rx * Rz from the rotation matrix columns.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[col][row]; the forward column is m[2], the up column m[1].
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin gives only -90 to 90 degrees, so the angles may differ from those put into euler while
    // the rotation is the same: (100, 0, 0) comes back as (80, 180, 180).
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        // Looking straight up or down, yaw and roll turn about the same line and only their
        // combination is known: euler(90, 30, 10) comes back as (90, 20, 0).
        roll = 0.0f;
    }
    return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat angleAxis(float degrees, const Vec3& axisDirection) {
    const float length = glm::length(axisDirection);
    // A near-zero axis has no direction to divide out, so it means no rotation.
    if (length < kEpsilon) return identityRotation();
    return glm::angleAxis(degrees * kDegToRad, axisDirection / length);
}

Quat lookRotation(const Vec3& forwardDirection, const Vec3& upDirection) {
    const float length = glm::length(forwardDirection);
    if (length < kEpsilon) return identityRotation();
    const Vec3 f = forwardDirection / length;
    // Up cross forward gives right in this convention; swapping the operands would mirror the
    // axes. It vanishes when the two are parallel or up is zero, which the next check catches.
    Vec3 r = glm::cross(upDirection, f);
    if (glm::length(r) < kEpsilon) {
        // Looking straight along the up direction: pick any perpendicular right axis.
        r = glm::cross(std::abs(f.y) < 0.9f ? axis::up : axis::right, f);
    }
    r = glm::normalize(r);
    // Already unit length, since f and r are perpendicular unit vectors; quat_cast needs such a
    // matrix.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(1.0f);
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. The cap keeps rounding from
    // pushing acos out of its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

float angleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < kEpsilon || lb < kEpsilon) return 0.0f;
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and then
    // becomes -20.
    float delta = wrap360(target - current);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float clampAngle(float degrees, float lo, float hi) {
    while (degrees < -360.0f) degrees += 360.0f;
    while (degrees > 360.0f) degrees -= 360.0f;
    return std::clamp(degrees, lo, hi);
}

float moveTowards(float current, float target, float maxDelta) {
    // Returning the target itself lets repeated calls land on it exactly instead of stepping back
    // and forth around it.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The second test guards the division below when maxDelta is smaller than a vanishing
    // distance.
    if (distance <= maxDelta || distance < kEpsilon) return target;
    return current + delta / distance * maxDelta;
}

Quat rotateTowards(const Quat& current, const Quat& target, float maxDegrees) {
    const float angle = angleBetween(current, target);
    if (angle < kEpsilon) return target;
    // The step becomes a fraction of the whole angle: 30 degrees out of 90 gives t = 1/3. The
    // early return above keeps the divisor from being zero.
    return slerp(current, target, std::min(1.0f, maxDegrees / angle));
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
// glm::slerp takes the shorter way round, negating one end if their dot product is negative.
Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }
Mat4 scaleMatrix(const Vec3& scale) {
    Mat4 m(1.0f);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    m[2][2] = scale.z;
    return m;
}

// lo must not exceed hi, as std::clamp is undefined otherwise.
float clamp(float value, float lo, float hi) { return std::clamp(value, lo, hi); }
float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace tl

// How the roaming bears move when they leave their tour: face a point outright and go straight at it.
#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/transform.hpp"

namespace tl {

/// Turns `self` to look at `point` (its height included) and moves it towards the
/// point by at most `maxStep`, landing exactly on it when closer than that.
inline void goStraightAt(Transform& self, const Vec3& point, float maxStep) {
    self.lookAt(point);
    self.setPosition(moveTowards(self.position(), point, maxStep));
}

/// Heads for the hunter at the bear's own height: `targetPosition` = `hunter` with
/// y = the bear's y, then goes straight at it by at most `maxStep`.
inline void chargeAt(Transform& self, Vec3& targetPosition, const Vec3& hunter, float maxStep) {
    targetPosition = {hunter.x, self.position().y, hunter.z};
    goStraightAt(self, targetPosition, maxStep);
}

}  // namespace tl

// The routes level scenes lay for their animals: a charge that stops short of a stand, a flight straight away from it.
#pragma once

#include <string>
#include <vector>

#include "platform/math/math.hpp"

namespace tl {

class Scene;
class SceneObject;
struct HuntGround;

/// The ground point `range` from `centre` on `bearingDegrees` clockwise from +z (straight ahead of a stand facing north).
Vec2 onBearing(const Vec2& centre, float range, float bearingDegrees);

/// `count` points evenly spaced from `from` (left out) to `to` (the last point); none for a count below 1.
std::vector<Vec2> pointsAlong(const Vec2& from, const Vec2& to, int count);

/// The point `shortBy` before `target` on the line from `from`; `from` itself when the line is no longer than that.
Vec2 stopShortOf(const Vec2& from, const Vec2& target, float shortBy);

/// The point `length` beyond `from`, straight away from `away`; `from` itself when the two coincide.
Vec2 awayFrom(const Vec2& from, const Vec2& away, float length);

/// Turns `animal` about the vertical to look at `point` on the ground: a charge that starts this way
/// runs straight down the line from the first step, with no sideways swing as the animal turns.
void faceTowards(SceneObject& animal, const Vec2& point);

/// Markers "<prefix>1" … "<prefix>N" on the ground at `pointsAlong(from, to, count)`.
std::vector<SceneObject*> placeRoute(Scene& scene, const HuntGround& ground, const std::string& prefix,
                                     const Vec2& from, const Vec2& to, int count);

}  // namespace tl

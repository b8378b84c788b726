// Charge and flight routes of the level scenes.
#include "scenes/level_routes.hpp"

#include <cmath>

#include "platform/scene/scene_object.hpp"
#include "scenes/hunt_ground.hpp"
#include "scenes/level_ground.hpp"

namespace tl {

// Computes ground positions for routes, with Vec2 x and y holding world x and z. The pure helpers
// pick points by bearing, spacing or distance from another point; placeRoute turns evenly spaced
// ones into markers numbered from 1, and faceTowards aims an animal. Degenerate lines give back
// the start.
Vec2 onBearing(const Vec2& centre, float range, float bearingDegrees) {
    const float a = bearingDegrees * kDegToRad;
    return {centre.x + range * std::sin(a), centre.y + range * std::cos(a)};
}

std::vector<Vec2> pointsAlong(const Vec2& from, const Vec2& to, int count) {
    std::vector<Vec2> points;
    for (int i = 1; i <= count; ++i) {
        points.push_back(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(count)));
    }
    return points;
}

Vec2 stopShortOf(const Vec2& from, const Vec2& target, float shortBy) {
    const float length = glm::distance(from, target);
    if (length <= shortBy) return from;
    // The fraction is measured from the start: a 50 long line stopped 10 short mixes at 0.8. A
    // zero length has already returned for any shortBy of zero or more, so the division holds.
    return glm::mix(from, target, (length - shortBy) / length);
}

Vec2 awayFrom(const Vec2& from, const Vec2& away, float length) {
    const Vec2 out = from - away;
    if (glm::length(out) < kEpsilon) return from;
    return from + glm::normalize(out) * length;
}

void faceTowards(SceneObject& animal, const Vec2& point) {
    const Vec3 at = animal.transform().position();
    // Height is ignored. An animal already on the point has no direction to turn to, so it keeps
    // its rotation.
    if (glm::distance(Vec2(at.x, at.z), point) < kEpsilon) return;
    animal.transform().setRotation(euler(0.0f, yawTowards(at.x, at.z, point.x, point.y), 0.0f));
}

std::vector<SceneObject*> placeRoute(Scene& scene, const HuntGround& ground, const std::string& prefix,
                                     const Vec2& from, const Vec2& to, int count) {
    std::vector<SceneObject*> route;
    int index = 0;
    for (const Vec2& p : pointsAlong(from, to, count)) {
        route.push_back(&placeMarker(scene, ground, prefix + std::to_string(++index), p.x, p.y));
    }
    return route;
}

}  // namespace tl

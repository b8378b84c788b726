// One leg of travel, and the arrival distance it measures.
#include "animals/blocks/travel_leg.hpp"

#include "platform/animation/clip_player.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

float distanceBetween(const SceneObject& a, const SceneObject& b) {
    return glm::distance(a.transform().position(), b.transform().position());
}

// The clip player is looked up once here, so the legs run with one mover share it. A null body is
// allowed and makes `travelLeg` return `neither`.
Mover Mover::of(SceneObject* body, float rotationSpeed, float deltaTime, SteerPlane plane) {
    return Mover{body, body ? body->getComponent<ClipPlayer>() : nullptr, rotationSpeed, deltaTime, plane};
}

void Mover::play(std::string_view clip) const {
    if (clips) clips->play(clip);
}

Reach travelLeg(const Mover& mover, const SceneObject* point, float speed, std::string_view travelClip,
                float& distance, ArrivalRule rule) {
    // `distance` keeps its earlier value on this path.
    if (!mover.body || !point) return Reach::neither;
    distance = distanceBetween(*mover.body, *point);
    // Measured before the step, so a step that ends inside the radius is reported as an arrival by
    // the next call at the earliest.
    const Reach result = reach(distance, rule);
    if (result == Reach::moves) {
        mover.play(travelClip);
        steerTowards(mover.body->transform(), point->transform().position(), speed, mover.rotationSpeed,
                     mover.deltaTime, mover.plane);
    }
    return result;
}

}  // namespace tl

// MenuDuck: the next waypoint on arrival, level flight, turn to the target and move towards it.
#include "frontend/menu_duck.hpp"

#include "platform/animation/clip_player.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

Vec3 MenuDuck::positionOf(const Handle<SceneObject>& point, const Vec3& fallback) {
    const SceneObject* found = point.get();
    return found ? found->transform().position() : fallback;
}

void MenuDuck::onStart() {
    Myself = &object();
    path = 0;
    fly();
    targetPosition = positionOf(point3, transform().position());
}

void MenuDuck::fly() {
    if (auto* clips = object().getComponent<ClipPlayer>()) clips->crossFade(kFlyClip, kFlyFade);
}

bool MenuDuck::atTarget() const {
    const Vec3 gap = transform().position() - targetPosition;
    return glm::dot(gap, gap) < kArrived;
}

// The three checks run in order, so one frame may pass a whole leg only when two waypoints coincide.
void MenuDuck::onUpdate() {
    fly();
    const Vec3 here = transform().position();
    if (atTarget() && path == 0) {
        targetPosition = positionOf(point1, here);
        path = 1;
    }
    if (atTarget() && path == 1) {
        targetPosition = positionOf(point2, here);
        path = 2;
    }
    if (atTarget() && path == 2) {
        targetPosition = positionOf(point3, here);
        path = 0;
    }
    targetPosition.y = here.y;
    if (!atTarget()) transform().lookAt(targetPosition);
    transform().setPosition(moveTowards(here, targetPosition, Speed * time().deltaTime));
}

void MenuDuck::remapReferences(const CloneMap& map) {
    map.remap(Myself);
    map.remap(player);
    map.remap(point1);
    map.remap(point2);
    map.remap(point3);
}

}  // namespace tl

// DummyTarget: a practice target that stands itself up again after it was knocked over.
#include "rig/practice_target.hpp"

#include "platform/scene/clone_map.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace tl {

// Remembers the target's pose at start, then polls its rotation each frame. A turn away from that
// pose starts the wait, after which position and rotation are restored together and watching
// resumes. A shift without any turn does not start it.
void DummyTarget::onStart() {
    if (SceneObject* target = Target.get()) {
        positionTemp = target->transform().position();
        rotationTemp = target->transform().rotation();
    }
    timeTemp = static_cast<float>(time().time);
}

void DummyTarget::onUpdate() {
    SceneObject* target = Target.get();
    if (!target) return;
    const float now = static_cast<float>(time().time);
    if (!hited) {
        if (angleBetween(target->transform().rotation(), rotationTemp) > 0.0f) {
            hited = true;
            timeTemp = now;
        }
        return;
    }
    // The time scale stretches or shortens the wait: at 0.5 it is 2.5 on this clock.
    if (now > timeTemp + kStandUpDelay * time().timeScale) {
        target->transform().setPositionAndRotation(positionTemp, rotationTemp);
        hited = false;
    }
}

void DummyTarget::remapReferences(const CloneMap& map) { map.remap(Target); }

}  // namespace tl

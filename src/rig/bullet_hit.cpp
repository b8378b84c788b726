// Bullet sinks and the self-righting practice target.
#include "rig/bullet_hit.hpp"

#include "platform/scene/clone_map.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace tl {

namespace {

// Removes bullets that physically touch a scene piece, recognising them by tag, and stands a
// practice target up again. BulletHit also raises a shared flag, which the start of any BulletHit
// clears; Bulletdestroy only removes the bullet. DummyTarget stores the target's pose at start,
// waits for its rotation to change and restores the pose after a delay.
constexpr const char* kBulletTag = "Bullet";

SceneObject* bulletIn(const Collision& collision) {
    SceneObject* other = collision.other.get();
    return other && other->compareTag(kBulletTag) ? other : nullptr;
}

}  // namespace

void BulletHitState::reset() { hitbullet = false; }

void BulletHit::onStart() { BulletHitState::hitbullet = false; }

void BulletHit::onCollisionBegin(const Collision& collision) {
    if (SceneObject* bullet = bulletIn(collision)) {
        BulletHitState::hitbullet = true;
        scene().destroy(*bullet);
    }
}

void Bulletdestroy::onCollisionBegin(const Collision& collision) {
    if (SceneObject* bullet = bulletIn(collision)) scene().destroy(*bullet);
}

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
        // Only rotation is compared, so a target that slides without turning does not start the
        // wait.
        if (angleBetween(target->transform().rotation(), rotationTemp) > 0.0f) {
            hited = true;
            timeTemp = now;
        }
        return;
    }
    // The clock runs in scaled time, so scaling the delay keeps it at about 5 real seconds: at
    // time scale 0.2 it waits 1 second of game time. The scale is read each frame, so a change
    // during the wait moves the moment.
    if (now > timeTemp + kStandUpDelay * time().timeScale) {
        target->transform().setPositionAndRotation(positionTemp, rotationTemp);
        // With the stored rotation restored the angle is zero again, so the next knock is noticed
        // afresh.
        hited = false;
    }
}

void DummyTarget::remapReferences(const CloneMap& map) { map.remap(Target); }

}  // namespace tl

// BulletHit: a scene piece that soaks up bullets touching it and says a bullet hit it.
#include "rig/bullet_trap.hpp"

#include "platform/state/shared_state.hpp"

#include "platform/scene/scene.hpp"
#include "rig/bullet_tag.hpp"

namespace tl {

bool BulletHitState::hitbullet = false;

namespace {

const bool registeredBulletTrap = registerSharedState({
    "BulletHit",
    [] { BulletHitState::reset(); },
    ReportSection::match,
    {stateField("hitbullet", BulletHitState::hitbullet)},
});

}  // namespace

void BulletHitState::reset() { hitbullet = false; }

void BulletHit::onStart() { BulletHitState::hitbullet = false; }

void BulletHit::onCollisionBegin(const Collision& collision) {
    if (SceneObject* bullet = bulletIn(collision)) {
        BulletHitState::hitbullet = true;
        scene().destroy(*bullet);
    }
}

}  // namespace tl

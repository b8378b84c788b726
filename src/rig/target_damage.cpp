// Status: damage, death into a ragdoll, the pose copy and the hand-over to the bullet camera.
#include "rig/target_damage.hpp"

#include "core/level_counters.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/action_camera.hpp"

namespace tl {

void Status::ApplyDamage(int damage, const Vec3& velosity) {
    velositydamage = velosity;
    hp -= damage;
    if (hp <= 0) Dead(random().range(0, static_cast<int>(deadbody.size())));
}

void Status::ApplyDamage(int damage, const Vec3& velosity, int deadIndex) {
    velositydamage = velosity;
    hp -= damage;
    if (hp <= 0) Dead(deadIndex);
}

void Status::Dead(int index) {
    if (index < 0 || index >= static_cast<int>(deadbody.size())) return;
    // Already dead this frame (a round through two of its zones): one body, one count.
    if (object().destroyPending()) return;
    const SceneObject* original = deadbody[static_cast<size_t>(index)].get();
    if (!original) return;
    SceneObject& body = scene().spawn(*original, transform().position(), transform().rotation());
    actioncam = scene().findComponent<AS_ActionCamera>();
    if (AS_ActionCamera* camera = actioncam.get()) camera->ObjectTarget = &body;
    CopyTransformsRecurse(transform(), body);
    ++GUI_ScoreState::score;
    scene().destroy(body, kDeadBodyLifetime);
    scene().destroy(object());
}

void Status::CopyTransformsRecurse(const Transform& src, SceneObject& dst) {
    Transform& to = dst.transform();
    to.setPositionAndRotation(src.position(), src.rotation());
    RigidBody* dstBody = dst.getComponent<RigidBody>();
    if (const RigidBody* srcBody = src.object().getComponent<RigidBody>(); srcBody && dstBody) {
        dstBody->setVelocity(srcBody->velocity());
    }
    const bool rootBone = dst.name() == deadbodyRootName;
    AS_ActionCamera* camera = actioncam.get();
    if (camera && rootBone && camera->ObjectTargetRoot.get() == &object()) camera->ObjectTarget = &dst;
    // After the velocity copy, so the push adds to how the target was moving.
    if (rootBone && dstBody) dstBody->addImpulse(velositydamage);
    for (Transform* child : to.children()) {
        const std::string& name = child->object().name();
        // Direct children only: a name holding a slash would otherwise be read as a path.
        if (name.find('/') != std::string::npos) continue;
        if (const Transform* namesake = src.find(name)) {
            CopyTransformsRecurse(*namesake, child->object());
        }
    }
}

void Status::PlayGame() { context().loadScene("Game"); }

void Status::remapReferences(const CloneMap& map) {
    for (auto& h : deadbody) map.remap(h);
    map.remap(loadingText);
}

}  // namespace tl

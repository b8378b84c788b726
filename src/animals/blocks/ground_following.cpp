// Ground following: one height sample of the remembered terrain a frame.
#include "animals/blocks/ground_following.hpp"

#include "platform/physics/physics_system.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

void GroundFollower::follow(GameContext& context, SceneObject* body) {
    if (!body) return;
    if (!terrain_ || !terrain_->isActiveAndEnabled()) {
        terrain_ = context.service<PhysicsSystem>().activeTerrain();
        if (!terrain_) return;
    }
    Transform& t = body->transform();
    const Vec3 at = t.position();
    t.setPosition({at.x, terrain_->sampleHeight(at), at.z});
}

}  // namespace tl

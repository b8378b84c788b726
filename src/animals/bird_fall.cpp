// The fall of a shot bird: the downward ray, the physical body and the clips.
#include "animals/bird_fall.hpp"

#include "platform/animation/clip_player.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"
#include "rig/bullet_layers.hpp"

namespace tl {

std::optional<RayHit> groundBelow(GameContext& context, const SceneObject& body) {
    // A shot bird falls through the leaves to the ground, and a round flying under it is no ground.
    return context.service<PhysicsSystem>().rayCast(body.transform().position(), -axis::up, kUnlimited,
                                                     ~(layerBit(kFoliageLayer) | layerBit(kRoundLayer)));
}

void holdStill(SceneObject* object) {
    if (!object) return;
    if (auto* body = object->getComponent<RigidBody>()) body->isKinematic = true;
}

void dropWithGravity(SceneObject& object) {
    auto* body = object.getComponent<RigidBody>();
    if (!body) body = &object.addComponent<RigidBody>();
    body->mass = kFallingMass;
    body->isKinematic = false;
}

void playClip(SceneObject* animated, std::string_view clip) {
    if (!animated) return;
    if (auto* clips = animated->getComponent<ClipPlayer>()) clips->play(clip);
}

bool playingOn(const SceneObject& object, std::string_view clip) {
    const auto* clips = object.getComponent<ClipPlayer>();
    // An empty name counts as not playing, so fallStep gives no falling body to a bird whose
    // falltogroud is unset.
    return clips && !clip.empty() && clips->isPlaying(clip);
}

}  // namespace tl

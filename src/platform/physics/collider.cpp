// Collider registration with the engine's physics world.
#include "platform/physics/collider.hpp"

#include "platform/physics/physics_system.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

// Copies the component's fields and its object's layer into the settings the physics world works
// from, and ties registration to the component's lifecycle: enabling adds the collider through
// PhysicsSystem, and disabling or destroying removes it while registration_ names a world.
ColliderSettings Collider::settings() const {
    ColliderSettings s;
    s.shape = shape();
    s.isTrigger = isTrigger;
    s.unseenByRays = unseenByRays;
    s.layer = object().layer();
    s.friction = friction;
    s.bounciness = bounciness;
    s.user = const_cast<Collider*>(this);
    return s;
}

void Collider::onEnable() { context().service<PhysicsSystem>().add(*this); }

void Collider::onDisable() {
    if (registration_.world) registration_.world->remove(*this);
}

void Collider::onDestroy() {
    if (registration_.world) registration_.world->remove(*this);
}

}  // namespace tl

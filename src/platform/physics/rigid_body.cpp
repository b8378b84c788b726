// Rigid body registration and its velocity and force calls.
#include "platform/physics/rigid_body.hpp"

#include <algorithm>

#include "platform/physics/physics_system.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

// Built afresh from the public fields on each call, so edits to them count the next time settings
// are handed over. The const_cast is needed because this method is const while `user` takes a
// mutable pointer back to the component.
BodySettings RigidBody::settings() const {
    BodySettings s;
    s.mass = mass;
    s.drag = drag;
    s.angularDrag = angularDrag;
    s.useGravity = useGravity;
    s.isKinematic = isKinematic;
    s.freezeRotation = freezeRotation;
    s.spinsOnContact = spinsOnContact;
    s.user = const_cast<RigidBody*>(this);
    return s;
}

// While registered, the space owns the velocity and velocity_ is not consulted.
Vec3 RigidBody::velocity() const {
    return registration_.world ? registration_.world->space().velocity(registration_.id) : velocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
    if (registration_.world) {
        registration_.world->space().setVelocity(registration_.id, v);
    } else {
        velocity_ = v;
    }
}

Vec3 RigidBody::angularVelocity() const {
    return registration_.world ? registration_.world->space().angularVelocity(registration_.id) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (registration_.world) {
        registration_.world->space().setAngularVelocity(registration_.id, w);
    } else if (!freezeRotation) {
        angularVelocity_ = w;
    }
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    if (!registration_.world) {
        // Without a world only instant changes can be kept.
        if (isKinematic) return;
        // A mass of 2 turns an impulse of 6 into a velocity change of 3; the floor keeps a zero or
        // negative mass from dividing badly. Other modes except velocityChange leave no trace
        // here.
        if (mode == ForceMode::impulse) velocity_ += force / std::max(mass, 1e-6f);
        if (mode == ForceMode::velocityChange) velocity_ += force;
        return;
    }
    PhysicsSpace& space = registration_.world->space();
    // Fields such as mass or isKinematic may have changed since the space last received them, so
    // they go in before the force.
    space.setBodySettings(registration_.id, settings());
    space.addForce(registration_.id, force, mode);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
    if (!registration_.world) {
        // Without a world the point is dropped: only the linear part is kept, with no spin.
        addForce(force, mode);
        return;
    }
    PhysicsSpace& space = registration_.world->space();
    space.setBodySettings(registration_.id, settings());
    // The world pose may have moved since the last step.
    space.setBodyPose(registration_.id, transform().position(), transform().rotation());
    // The turn depends on the offset from body to point: after a move from x = 0 to x = 5, a point
    // at x = 6 is 1 away, not 6.
    space.addForceAtPosition(registration_.id, force, point, mode);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    // Unlike addForce, nothing is stored while unregistered, not even an impulse.
    if (!registration_.world) return;
    PhysicsSpace& space = registration_.world->space();
    space.setBodySettings(registration_.id, settings());
    space.addTorque(registration_.id, torque, mode);
}

void RigidBody::onEnable() { context().service<PhysicsSystem>().add(*this); }

void RigidBody::onDisable() {
    if (registration_.world) registration_.world->remove(*this);
}

// Once the registration is cleared, world is null and this does nothing, so it can follow
// onDisable.
void RigidBody::onDestroy() {
    if (registration_.world) registration_.world->remove(*this);
}

}  // namespace tl

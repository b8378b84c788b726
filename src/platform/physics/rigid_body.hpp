// Rigid body component: the object (and the colliders on it and below it) moves under
// gravity, forces, impulses and contacts in the fixed step; kinematic bodies follow
// their transform and push others without being pushed.
#pragma once

#include "platform/physics/physics_ids.hpp"
#include "platform/physics/physics_space.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class PhysicsSystem;

class RigidBody : public ComponentOf<RigidBody> {
public:
    // Read by the world at every step, so they may be changed at any time.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    /// Contacts tip and roll the body as well as push it (see BodySettings).
    bool spinsOnContact = false;

    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    /// Radians per second about the world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& velocity);

    /// Forces and accelerations act in the next step; impulses and velocity changes
    /// at once. Kinematic bodies ignore them.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::force);
    void addImpulse(const Vec3& impulse) { addForce(impulse, ForceMode::impulse); }
    /// Also turns the body about its position unless its rotation is frozen.
    void addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::force);

    /// The world's id while registered, else null.
    BodyId id() const { return registration_.id; }
    BodySettings settings() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    const char* typeName() const override { return "RigidBody"; }

private:
    friend class PhysicsSystem;
    struct Registration {
        BodyId id;
        PhysicsSystem* world = nullptr;
        // The pose the world last wrote, to tell game moves (teleports) from the world's own.
        Vec3 writtenPosition{0.0f};
        Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) = delete;
        void clear() {
            id = {};
            world = nullptr;
        }
    };
    Registration registration_;
    // Kept while not registered, and carried into the world on registration.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
};

}  // namespace tl

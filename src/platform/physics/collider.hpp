// Base of the collider components: registers its shape with the physics world while
// enabled on an active object, and follows the object's world pose, scale and layer.
#pragma once

#include <cstdint>

#include "platform/physics/physics_ids.hpp"
#include "platform/physics/physics_space.hpp"
#include "platform/physics/shapes.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class PhysicsSystem;
class RigidBody;

class Collider : public Component {
public:
    // These fields, and those of the shape components (radius, size …), are read again
    // at every fixed step and when this collider's own pose or layer changes (or an
    // ancestor's); see PhysicsSystem::rayCast.

    /// Triggers are skipped by ray casts by default, never push, and raise no collision events.
    bool isTrigger = false;
    /// Out of every ray cast and bounds query; on a dynamic body it still touches what its
    /// layer meets (see ColliderSettings::unseenByRays).
    bool unseenByRays = false;
    /// Whether a round ends here: ground, rock and wood do; leaves and other soft cover
    /// let it through to what lies behind. Read by the game's bullets only.
    bool stopsBullets = true;
    float friction = 0.6f;
    float bounciness = 0.0f;
    /// Offset of the shape in the object's frame.
    Vec3 center{0.0f};

    /// The shape in the object's frame (sizes before the object's scale).
    virtual ShapeDesc shape() const = 0;

    /// Everything the world needs to place this collider; the layer is the object's.
    ColliderSettings settings() const;
    /// The world's id while registered, else null.
    ColliderId id() const { return registration_.id; }
    /// The rigid body this collider moves with: the nearest enabled one on its object
    /// or above it. Null for a static collider.
    RigidBody* attachedRigidBody() const { return attached_.get(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsSystem;
    // A copy made from a template starts unregistered.
    struct Registration {
        ColliderId id;
        PhysicsSystem* world = nullptr;
        // Which of the world's groups of colliders under one root holds this one.
        uint32_t group = 0;
        // The world's sync that last read this collider, so one sync reads it once.
        uint64_t readInSync = 0;
        // The fields as the world last read them, so a step can tell a changed collider
        // without handing every one to the space.
        bool fieldsRead = false;
        bool readTrigger = false;
        bool readUnseen = false;
        float readFriction = 0.0f;
        float readBounciness = 0.0f;
        int readLayer = 0;
        ShapeDesc readShape;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) = delete;
        void clear() {
            id = {};
            world = nullptr;
            group = 0;
            readInSync = 0;
            fieldsRead = false;
            readShape = {};
        }
    };
    Registration registration_;
    Handle<RigidBody> attached_;
};

}  // namespace tl

// What a ray cast through the physics world reports: where, which collider, which object.
#pragma once

#include "platform/math/math.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/scene/handle.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

struct RayHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Handle<Collider> collider;
    Handle<SceneObject> object;       ///< the collider's object
    Handle<RigidBody> rigidBody;      ///< the body the collider moves with, if any

    Transform* transform() const { return object ? &object->transform() : nullptr; }
};

}  // namespace tl

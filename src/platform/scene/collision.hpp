// What a component learns when one of its object's colliders starts touching another.
#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/handle.hpp"

namespace tl {

class SceneObject;

struct Collision {
    Handle<SceneObject> other;
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 relativeVelocity{0.0f};
};

}  // namespace tl

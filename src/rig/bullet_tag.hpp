// Recognising a bullet among the objects that touch a scene piece.
#pragma once

#include "platform/scene/collision.hpp"

namespace tl {

class SceneObject;

/// The bullet of a collision, or null when the other object is not tagged "Bullet".
SceneObject* bulletIn(const Collision& collision);

}  // namespace tl

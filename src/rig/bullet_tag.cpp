// Recognising a bullet among the objects that touch a scene piece.
#include "rig/bullet_tag.hpp"

#include "platform/scene/scene_object.hpp"

namespace tl {

SceneObject* bulletIn(const Collision& collision) {
    SceneObject* other = collision.other.get();
    return other && other->compareTag("Bullet") ? other : nullptr;
}

}  // namespace tl

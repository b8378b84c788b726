// Bulletdestroy: a scene piece that swallows bullets touching it.
#include "rig/bullet_sink.hpp"

#include "platform/scene/scene.hpp"
#include "rig/bullet_tag.hpp"

namespace tl {

void Bulletdestroy::onCollisionBegin(const Collision& collision) {
    if (SceneObject* bullet = bulletIn(collision)) scene().destroy(*bullet);
}

}  // namespace tl

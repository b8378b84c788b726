// Turntable spin.
#include "rig/weapon_rotation.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

// Scales the turn by the frame's time, so its speed doesn't follow the frame rate.
void Weapon_Rotation::onUpdate() { transform().rotate({0.0f, kDegreesPerSecond * time().deltaTime, 0.0f}, false); }

}  // namespace tl

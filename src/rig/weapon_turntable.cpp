// Weapon_Rotation: turntable spin.
#include "rig/weapon_turntable.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

// Turns 100 degrees a second about the up axis: 2 degrees in a 0.02-second frame.
void Weapon_Rotation::onUpdate() { transform().rotate({0.0f, kDegreesPerSecond * time().deltaTime, 0.0f}, false); }

}  // namespace tl

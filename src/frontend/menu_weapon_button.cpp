// WeaponButton: the gun shop on press.
#include "frontend/menu_weapon_button.hpp"

#include "frontend/menu_transition.hpp"
#include "platform/scene/clone_map.hpp"

namespace tl {

void WeaponButton::WeaponBtn() { closeAndLoad(*this, transition, kScene, kLeaveDelay); }

void WeaponButton::remapReferences(const CloneMap& map) { map.remap(transition); }

}  // namespace tl

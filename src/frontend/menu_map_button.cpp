// MapButton: the 25-level map on press.
#include "frontend/menu_map_button.hpp"

#include "frontend/menu_transition.hpp"
#include "platform/scene/clone_map.hpp"

namespace tl {

void MapButton::MapBtn() { closeAndLoad(*this, transition, kScene, kLeaveDelay); }

void MapButton::remapReferences(const CloneMap& map) { map.remap(transition); }

}  // namespace tl

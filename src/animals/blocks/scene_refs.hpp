// Scene references of a behaviour: remapped together when the animal is spawned from a template.
#pragma once

#include "platform/scene/clone_map.hpp"

namespace tl {

/// Points every handle that leads inside the spawned template at the copy's object.
template <class... Handles>
void remapHandles(const CloneMap& map, Handles&... handles) {
    (map.remap(handles), ...);
}

}  // namespace tl

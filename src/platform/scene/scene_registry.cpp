// Name and index lookups over the registered scenes.
#include "platform/scene/scene_registry.hpp"

#include <algorithm>

namespace tl {

// Holds scene builders in registration order and finds them by linear search on name or build
// index. Adding a known name overwrites that entry in place, so names stay unique. A pointer from
// find holds only until a new name makes the vector grow.
void SceneRegistry::add(std::string name, int buildIndex, SceneBuilder build) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it != entries_.end()) {
        it->buildIndex = buildIndex;
        it->build = std::move(build);
        return;
    }
    entries_.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneRegistry::Entry* SceneRegistry::find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

// Build indices may repeat; the earliest entry in the list wins.
const SceneRegistry::Entry* SceneRegistry::find(int buildIndex) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.buildIndex == buildIndex; });
    return it == entries_.end() ? nullptr : &*it;
}

}  // namespace tl

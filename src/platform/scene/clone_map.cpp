// Lookups from template pieces to their copies.
#include "platform/scene/clone_map.hpp"

namespace tl {

SceneObject* CloneMap::map(SceneObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
}

Component* CloneMap::map(Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : it->second;
}

}  // namespace tl

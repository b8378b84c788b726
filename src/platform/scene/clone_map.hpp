// Old-to-new lookup used while spawning a copy of a template, so references
// inside the template point into the copy.
#pragma once

#include <unordered_map>

#include "platform/scene/handle.hpp"

namespace tl {

class SceneObject;
class Component;

class CloneMap {
public:
    void add(const SceneObject* from, SceneObject* to) { objects_[from] = to; }
    void add(const Component* from, Component* to) { components_[from] = to; }

    /// The copy of `original` when it lies inside the template, else `original` itself.
    SceneObject* map(SceneObject* original) const;
    Component* map(Component* original) const;

    template <class T>
    void remap(Handle<T>& handle) const {
        T* target = handle.get();
        if (!target) return;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            handle = Handle<T>(static_cast<T*>(map(static_cast<SceneObject*>(target))));
        } else {
            handle = Handle<T>(dynamic_cast<T*>(map(static_cast<Component*>(target))));
        }
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace tl

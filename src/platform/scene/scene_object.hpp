// An object of a scene: name, tag, layer, active flag, transform and components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/transform.hpp"

namespace tl {

class Scene;

/// The tag every object starts with.
inline constexpr std::string_view kUntagged = "Untagged";

class SceneObject : public Tracked {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes components that never woke and enables them; deactivating
    /// disables every enabled component below and stops their routines.
    void setActive(bool active);

    /// Adds a component. Outside a scene build it wakes (and is enabled) at once
    /// when the object is active; inside a build, once the whole scene is placed.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        }
        return found;
    }
    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive, true);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive, false);
        return found;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->object().getComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool keptAcrossLoads() const { return keepAcrossLoads_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Transform;

    /// Recomputes the cached active-in-hierarchy state of this object and its subtree.
    void refreshActiveInHierarchy();
    void attach(std::unique_ptr<Component> component);
    void activateComponents();    // wake + enable, this object only
    void deactivateComponents();  // disable, this object only
    void propagateActivation(bool becameActive);

    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                found.push_back(typed);
                if (firstOnly) return;
            }
        }
        for (const Transform* child : transform_.children()) {
            child->object().collectInChildren(found, includeInactive, firstOnly);
            if (firstOnly && !found.empty()) return;
        }
    }

    Scene* scene_;
    std::string name_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    bool active_ = true;
    /// Cached: this object and every parent are active. Kept by setActive and setParent.
    bool activeInHierarchy_ = true;
    /// Creation order in the engine, for the frame's callback lists.
    uint64_t order_ = 0;
    bool keepAcrossLoads_ = false;
    bool destroyPending_ = false;
    bool removed_ = false;  // destroyed; the scene frees it at the end of the destroy pass
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tl

// Activation and component attachment of scene objects.
#include "platform/scene/scene_object.hpp"

#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

// Keeps an object's own active flag, the cached state of its whole parent chain and its
// components' callbacks in step. setActive updates the cache through refreshActiveInHierarchy and
// delivers callbacks through propagateActivation, parents before children. While the scene is
// being built no callbacks go out, and Scene::finishBuild wakes everything later.
SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this, scene) {}

SceneObject::~SceneObject() {
    ++scene_->context().objectsFreed_;
    // Children are owned by the scene too; only the links go here.
    transform_.setParent(nullptr, false);
    for (Transform* child : std::vector<Transform*>(transform_.children())) child->setParent(nullptr, false);
}

void SceneObject::setTag(std::string tag) {
    scene_->unindexTag(*this);
    tag_ = std::move(tag);
    scene_->indexTag(*this);
}

// A layer outside 0 to 31 becomes 0, so both -1 and 32 give 0.
void SceneObject::setLayer(int layer) {
    layer_ = (layer < 0 || layer > 31) ? 0 : layer;
    // The layer travels with the pose to the physics: its stamp says this object changed.
    transform_.touched();
}

// Relies on the parent's cached state being right already, hence the walk from the top down. An
// unchanged result ends it, as the children depend on nothing else above them.
void SceneObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = active_ && (!parent || parent->object().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->object().refreshActiveInHierarchy();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->scene_ = scene_;
    component->order_ = {order_, scene_->context().nextSceneOrder_++};
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (scene_->building() || !activeInHierarchy()) return;
    ref.woken_ = true;
    ref.onWake();
    // Checked after onWake, which may have disabled, enabled or destroyed the component.
    if (ref.enabled_ && !ref.enableDelivered_ && !ref.destroyPending_) ref.deliverEnable();
}

void SceneObject::activateComponents() {
    // Goes by index because onWake may add components and reallocate the list.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyPending_) continue;
        if (!c.woken_) {
            c.woken_ = true;
            c.onWake();
        }
        if (c.enabled_ && !c.enableDelivered_) c.deliverEnable();
    }
}

void SceneObject::deactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.enableDelivered_) c.deliverDisable();
    }
}

void SceneObject::propagateActivation(bool becameActive) {
    // Children whose own flag is off stay as they are.
    if (!active_) return;
    if (becameActive) {
        activateComponents();
    } else {
        deactivateComponents();
    }
    for (Transform* child : std::vector<Transform*>(transform_.children())) {
        child->object().propagateActivation(becameActive);
    }
}

// The order differs by direction. Switching off delivers callbacks first, because
// propagateActivation stops at an object whose active_ is false; switching on sets the flags first
// for the same reason. Under an inactive parent only the flag changes.
void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    const bool parentActive = !transform_.parent() || transform_.parent()->object().activeInHierarchy();
    if (!active) {
        if (parentActive && !scene_->building()) propagateActivation(false);
        active_ = false;
        refreshActiveInHierarchy();
        return;
    }
    active_ = true;
    refreshActiveInHierarchy();
    if (parentActive && !scene_->building()) propagateActivation(true);
}

}  // namespace tl

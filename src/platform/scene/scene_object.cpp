// Activation and component attachment of scene objects.
#include "platform/scene/scene_object.hpp"

#include "platform/scene/engine.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children are owned by the scene too; only the links go here.
    transform_.setParent(nullptr, false);
    for (Transform* child : std::vector<Transform*>(transform_.children())) child->setParent(nullptr, false);
}

void SceneObject::setLayer(int layer) {
    layer_ = (layer < 0 || layer > 31) ? 0 : layer;
    scene_->notePoseChange();
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->object().active_) return false;
    }
    return true;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (scene_->building() || !activeInHierarchy()) return;
    scene_->startsPending_ = true;
    ref.woken_ = true;
    ref.onWake();
    if (ref.enabled_ && !ref.enableDelivered_ && !ref.destroyPending_) {
        ref.enableDelivered_ = true;
        ref.onEnable();
    }
}

void SceneObject::activateComponents() {
    scene_->startsPending_ = true;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyPending_) continue;
        if (!c.woken_) {
            c.woken_ = true;
            c.onWake();
        }
        if (c.enabled_ && !c.enableDelivered_) {
            c.enableDelivered_ = true;
            c.onEnable();
        }
    }
}

void SceneObject::deactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.enableDelivered_) continue;
        c.enableDelivered_ = false;
        scene_->engine().scheduler().stopRoutines(&c);
        c.onDisable();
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

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    const bool parentActive = !transform_.parent() || transform_.parent()->object().activeInHierarchy();
    if (!active) {
        if (parentActive && !scene_->building()) propagateActivation(false);
        active_ = false;
        return;
    }
    active_ = true;
    if (parentActive && !scene_->building()) propagateActivation(true);
}

}  // namespace tl

// Object ownership, spawning, finding and deferred destruction of one scene.
#include "platform/scene/scene.hpp"

#include <algorithm>

#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

// Holds a scene's objects in one owning list and turns destroy requests into deferred work.
// Spawning copies a whole tree, redirects the references inside it and only then wakes components.
// A destroy call merely queues a handle; runDestroys later sends it through destroyNow or
// destroyComponentNow, and eraseRemoved frees the objects after all callbacks have run. The tag
// index holds raw pointers into the same list, so a tag may change only between unindexTag and
// indexTag. On a teardown, trees with a flagged root are spared, and takeKeptObjects and adopt
// move them into another scene.
Scene::Scene(GameContext& context, std::string name, int buildIndex)
    : context_(&context), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Links between objects must not dangle while they go; no callbacks here (see tearDown).
    for (auto& object : objects_) {
        for (auto& c : object->components_) {
            context_->callbacks_.remove(*c, c->order_, c->frameCallbacks());
            // The scheduler files work under the component's address, so that work has to go while
            // the component still exists.
            context_->scheduler().forget(c.get());
        }
    }
    // Cleared in the body, while every scene member is still alive, because ~SceneObject reaches
    // back through its scene to the context.
    objects_.clear();
}

// The order number comes from the context's counter, which components draw from too, so a later
// object gets a higher one. The returned reference survives growth of objects_, since the list
// holds pointers and not the objects themselves.
SceneObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.order_ = context_->nextSceneOrder_++;
    if (parent) object.transform().setParent(parent, false);
    return object;
}

// Copies parents before children and appends each copy to `created` in that order. Components are
// placed directly instead of through attach, so no onWake runs while the tree is half built; spawn
// wakes them later. `map` pairs originals with copies, for objects and components alike, to let
// remapReferences redirect links. Parts already marked for destruction are left out.
SceneObject& Scene::copyTree(const SceneObject& original, Transform* parent, CloneMap& map,
                            std::vector<SceneObject*>& created) {
    SceneObject& copy = createObject(original.name(), nullptr);
    created.push_back(&copy);
    copy.tag_ = original.tag_;
    indexTag(copy);
    copy.layer_ = original.layer_;
    copy.active_ = original.active_;
    copy.refreshActiveInHierarchy();
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
    if (parent) copy.transform().setParent(parent, false);
    map.add(&original, &copy);
    for (const auto& component : original.components_) {
        if (component->destroyPending_) continue;
        std::unique_ptr<Component> cloned = component->clone();
        cloned->owner_ = &copy;
        cloned->scene_ = this;
        cloned->order_ = {copy.order_, context_->nextSceneOrder_++};
        map.add(component.get(), cloned.get());
        copy.components_.push_back(std::move(cloned));
    }
    for (const Transform* child : original.transform().children()) {
        if (child->object().destroyPending_) continue;
        copyTree(child->object(), &copy.transform(), map, created);
    }
    return copy;
}

SceneObject& Scene::spawn(const SceneObject& original, Transform* parent) {
    CloneMap map;
    std::vector<SceneObject*> created;
    SceneObject& copy = copyTree(original, parent, map, created);
    // References inside the template are pointed at the copy before anything wakes.
    for (SceneObject* object : created) {
        for (auto& c : object->components_) c->remapReferences(map);
    }
    // Only the top copy is forced active, so an inactive template yields a live object;
    // descendants keep the flag they had in the template.
    copy.active_ = true;
    copy.refreshActiveInHierarchy();
    if (!building_ && copy.activeInHierarchy()) {
        // Activity is asked again for each object because an earlier onWake may have switched a
        // later one off. Walking `created` also leaves out objects that those callbacks make,
        // which attach wakes by itself.
        for (SceneObject* object : created) {
            if (object->activeInHierarchy()) object->activateComponents();
        }
    }
    return copy;
}

SceneObject& Scene::spawn(const SceneObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    SceneObject& copy = spawn(original, parent);
    copy.transform().setPositionAndRotation(position, rotation);
    return copy;
}

// A delayed request leaves the object unmarked, so the find methods still return it until it falls
// due: at time 10 with a delay of 2.5 it is due at 12.5. An immediate request marks it at once,
// which hides it from them, but its children are marked only when destroyNow reaches them.
void Scene::destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({Handle<SceneObject>(object), context_->time().time + delaySeconds});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingObjectDestroys_.push_back(Handle<SceneObject>(object));
}

// The mark is set in runDestroys, not here, so one component can be queued twice; the second
// handle is skipped there.
void Scene::destroy(Component& component) {
    if (component.destroyPending_) return;
    pendingComponentDestroys_.push_back(Handle<Component>(component));
}

// The flag goes on the root because tearDown and takeKeptObjects look only at roots, so the whole
// tree stays together.
void Scene::keepAcrossLoads(SceneObject& object) {
    Transform* root = object.transform().root();
    root->object().keepAcrossLoads_ = true;
}

// A path is split at its first slash: "a/b/c" looks for a root "a" and hands "b/c" to its
// transform. If that root lacks the path, the next root of the same name is tried. A name without
// a slash matches objects at any depth.
SceneObject* Scene::find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& object : objects_) {
            if (object->transform().parent() || object->name() != rootName) continue;
            if (!object->activeInHierarchy() || object->destroyPending_) continue;
            Transform* found = object->transform().find(nameOrPath.substr(slash + 1));
            if (found && found->object().activeInHierarchy()) return &found->object();
        }
        return nullptr;
    }
    for (const auto& object : objects_) {
        if (object->name() == nameOrPath && !object->destroyPending_ && object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

SceneObject* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name() == name && !object->destroyPending_) return object.get();
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    // Untagged objects are never indexed, so this tag needs the full scan.
    if (tag == kUntagged) {
        for (const auto& object : objects_) {
            if (object->tag() == tag && !object->destroyPending_ && object->activeInHierarchy()) return object.get();
        }
        return nullptr;
    }
    const auto list = tagged_.find(tag);
    if (list == tagged_.end()) return nullptr;
    for (SceneObject* object : list->second) {
        if (!object->destroyPending_ && object->activeInHierarchy()) return object;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    if (tag == kUntagged) {
        for (const auto& object : objects_) {
            if (object->tag() == tag && !object->destroyPending_ && object->activeInHierarchy()) found.push_back(object.get());
        }
        return found;
    }
    const auto list = tagged_.find(tag);
    if (list == tagged_.end()) return found;
    for (SceneObject* object : list->second) {
        if (!object->destroyPending_ && object->activeInHierarchy()) found.push_back(object);
    }
    return found;
}

// Needs order_ to be set already, since the list is sorted by it. An older object tagged late goes
// to its place: order 9 put into 3, 7, 12 lands before 12.
void Scene::indexTag(SceneObject& object) {
    if (object.tag_ == kUntagged) return;
    std::vector<SceneObject*>& list = tagged_[object.tag_];
    // Objects are made in order, so the newest nearly always goes last.
    const auto at = std::upper_bound(list.begin(), list.end(), object.order_,
                                     [](uint64_t order, const SceneObject* o) { return order < o->order_; });
    list.insert(at, &object);
}

// Finds the list by the object's current tag, so it must run before tag_ is overwritten.
void Scene::unindexTag(SceneObject& object) {
    if (object.tag_ == kUntagged) return;
    const auto list = tagged_.find(object.tag_);
    if (list == tagged_.end()) return;
    std::erase(list->second, &object);
    if (list->second.empty()) tagged_.erase(list);
}

// The flag drops first so that components added by an onWake wake at once. The loop goes by index
// and rereads the size because such callbacks may also create objects and reallocate objects_.
void Scene::finishBuild() {
    building_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        if (object.activeInHierarchy()) object.activateComponents();
    }
}

// A component that never woke gets no onDestroy. The scheduler is cleared last so that routines
// started by the disable or destroy callbacks go too.
void Scene::destroyComponentNow(Component& component) {
    if (component.enableDelivered_) component.deliverDisable();
    // Never started: it may still wait in the start list.
    context_->callbacks_.remove(component, component.order_, component.frameCallbacks());
    if (component.woken_) component.onDestroy();
    context_->scheduler().forget(&component);
}

void Scene::destroyNow(SceneObject& object) {
    // Children first, the way the tree was built bottom up.
    for (Transform* child : std::vector<Transform*>(object.transform().children())) destroyNow(child->object());
    object.destroyPending_ = true;
    for (auto& c : object.components_) {
        c->destroyPending_ = true;
        destroyComponentNow(*c);
    }
    object.transform().setParent(nullptr, false);
    unindexTag(object);
    // Only flagged here and freed by eraseRemoved, since the callers still hold raw pointers and
    // handles to objects of the same pass.
    object.removed_ = true;
    removalsPending_ = true;
}

void Scene::eraseRemoved() {
    if (!removalsPending_) return;
    removalsPending_ = false;
    std::erase_if(objects_, [](const auto& o) { return o->removed_; });
}

void Scene::runDestroys(double now) {
    for (auto& delayed : delayedDestroys_) {
        // This destroy has no delay, so it adds to the pending queue handled below and leaves the
        // list being walked alone.
        if (delayed.object && delayed.due <= now + 1e-9) destroy(*delayed.object);
    }
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return !d.object || d.due <= now + 1e-9; });

    // Destroys requested by onDestroy callbacks run in the same pass.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        // The batch is moved out so that an onDestroy can queue more without disturbing this loop;
        // the outer loop picks those up.
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& handle : components) {
            Component* component = handle.get();
            if (!component || component->destroyPending_) continue;
            component->destroyPending_ = true;
            destroyComponentNow(*component);
            auto& list = component->owner_->components_;
            std::erase_if(list, [&](const auto& c) { return c.get() == component; });
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& handle : objects) {
            SceneObject* object = handle.get();
            // A child queued along with its parent may already have been taken out; removed_
            // prevents a second round of callbacks.
            if (object && !object->removed_) destroyNow(*object);
        }
    }
    eraseRemoved();
}

void Scene::tearDown() {
    // Roots that are not kept, newest first, so children go with their roots.
    std::vector<SceneObject*> roots;
    for (auto& object : objects_) {
        if (!object->transform().parent() && !object->keepAcrossLoads_) roots.push_back(object.get());
    }
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) destroyNow(**it);
    eraseRemoved();
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    delayedDestroys_.clear();
}

// Moving an owner out leaves a null slot but does not move the object, so root() still works for
// the rest of its tree. The null slots are swept afterwards.
std::vector<std::unique_ptr<SceneObject>> Scene::takeKeptObjects() {
    std::vector<std::unique_ptr<SceneObject>> kept;
    for (auto& object : objects_) {
        if (object->transform().root()->object().keepAcrossLoads_) kept.push_back(std::move(object));
    }
    std::erase_if(objects_, [](const auto& o) { return !o; });
    return kept;
}

// The object, its transform and each component hold their own scene pointer, so all three are
// redirected before the object joins this scene's list.
void Scene::adopt(std::vector<std::unique_ptr<SceneObject>> objects) {
    for (auto& object : objects) {
        object->scene_ = this;
        object->transform_.scene_ = this;
        for (auto& component : object->components_) component->scene_ = this;
        indexTag(*object);
        objects_.push_back(std::move(object));
    }
}

}  // namespace tl

// One loaded scene: owns its objects; finds, spawns and destroys them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene_object.hpp"
#include "platform/scene/clone_map.hpp"

namespace tl {

class GameContext;

class Scene {
public:
    Scene(GameContext& context, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    GameContext& context() const { return *context_; }

    SceneObject& createObject(std::string name, Transform* parent = nullptr);

    /// Deep copy of `original` and its children (templates are usually inactive
    /// objects); the copy is active, placed at `position`/`rotation` in the world.
    SceneObject& spawn(const SceneObject& original, const Vec3& position, const Quat& rotation,
                       Transform* parent = nullptr);
    /// Deep copy that keeps the original's local pose, under `parent` when given.
    SceneObject& spawn(const SceneObject& original, Transform* parent = nullptr);

    /// Removes the object and its children at the end of this frame, or once
    /// `delaySeconds` of scaled time have passed.
    void destroy(SceneObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component);
    /// The object (a root) moves into every scene loaded after this one.
    void keepAcrossLoads(SceneObject& object);

    /// First active object with that name (or path "a/b/c" from a root).
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;

    /// First component of that type on an active object.
    template <class T>
    T* findComponent() const {
        for (const auto& object : objects_) {
            if (object->destroyPending_ || !object->activeInHierarchy()) continue;
            if (T* c = object->getComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->destroyPending_ || !object->activeInHierarchy()) continue;
            for (T* c : object->getComponents<T>()) found.push_back(c);
        }
        return found;
    }

    /// Every object, in creation order, inactive ones included.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    /// Objects by name whatever their active state; for scene builders and tests.
    SceneObject* findIncludingInactive(std::string_view name) const;

    /// Grows whenever any transform, parent or layer in the scene changes, so a
    /// cache of world poses (physics) can tell whether it must refresh.
    uint64_t poseEpoch() const { return poseEpoch_; }
    /// Grows the epoch; returns the stamp the change gets: the current pose generation.
    uint64_t notePoseChange() {
        ++poseEpoch_;
        return poseGeneration_;
    }
    /// Transforms are stamped with the generation they last changed in (see
    /// Transform::poseStamp). A cache that reads poses closes the generation as it
    /// reads: every later change gets a higher stamp than the one returned. A loaded
    /// scene goes on from the generation of the one before, so stamps of objects kept
    /// across loads stay older.
    uint64_t closePoseGeneration() { return poseGeneration_++; }
    /// Grows whenever any object gets a new parent (or none), so a cache that groups
    /// objects under their roots can tell whether it must group them again.
    uint64_t hierarchyEpoch() const { return hierarchyEpoch_; }
    void noteHierarchyChange() { ++hierarchyEpoch_; }

    /// Notes `object` under its tag (all but the default one), in creation order; kept
    /// by SceneObject::setTag, spawns, destruction and loads.
    void indexTag(SceneObject& object);
    void unindexTag(SceneObject& object);

    /// True while the scene's builder runs: components added then wake together afterwards.
    bool building() const { return building_; }

private:
    friend class GameContext;
    friend class Engine;
    friend class SceneObject;

    struct DelayedDestroy {
        Handle<SceneObject> object;
        double due = 0.0;
    };

    SceneObject& copyTree(const SceneObject& original, Transform* parent, CloneMap& map,
                          std::vector<SceneObject*>& created);
    void finishBuild();
    void destroyNow(SceneObject& object);
    /// Drops the objects destroyNow took out, in one pass.
    void eraseRemoved();
    void destroyComponentNow(Component& component);
    /// End of frame: removes what was marked and what fell due.
    void runDestroys(double now);
    /// Removes every object not kept across loads.
    void tearDown();
    std::vector<std::unique_ptr<SceneObject>> takeKeptObjects();
    void adopt(std::vector<std::unique_ptr<SceneObject>> objects);

    GameContext* context_;
    std::string name_;
    int buildIndex_;
    bool building_ = false;
    uint64_t poseEpoch_ = 0;
    uint64_t poseGeneration_ = 1;
    uint64_t hierarchyEpoch_ = 0;
    bool removalsPending_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // Tagged objects by tag, in creation order, so finding by tag skips the untagged many.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>> tagged_;
    std::vector<Handle<SceneObject>> pendingObjectDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;
};

}  // namespace tl

// GameContext: what a component may ask of the engine, like a game module's import table.
// Frame driving, immediate loads, shutdown and system creation are not here: they belong to
// the Engine, which only src/app/ and the backends use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/app/app_services.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/callback_lists.hpp"
#include "platform/scene/engine_system.hpp"
#include "platform/scene/scene_registry.hpp"
#include "platform/scene/scheduler.hpp"
#include "platform/time/time.hpp"

namespace tl {

class Scene;

class GameContext {
public:
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    /// The clocks, read-only; change them through the setters below.
    const Time& time() const { return time_; }
    /// 0 pauses every delay, countdown and movement; 1 is real time.
    void setTimeScale(float scale);
    /// Length of one physics step in scaled time (slow motion shortens it).
    void setFixedDeltaTime(float seconds);

    Random& random() { return random_; }
    Prefs& prefs() { return prefs_; }
    Gui& gui() { return gui_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    AppServices& app() { return app_; }

    /// The scene that runs now: find, spawn, destroy (deferred), keep across loads.
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    /// Asks for a scene load at the end of this frame; the running frame finishes on the old
    /// scene. An unknown name is logged once and nothing loads. The last request of a frame wins.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    /// Whether a scene is registered under that name (what a load would find).
    bool hasScene(std::string_view name) const { return scenes_.find(name) != nullptr; }

    /// Scene objects freed so far. Handles to objects can only have gone empty when this
    /// moved, so a holder of many can check them once per change instead of at every use.
    uint64_t objectsFreed() const { return objectsFreed_; }

    /// An engine service game code may use: physics queries, audio, shaders, render settings.
    /// Only types derived from GameService qualify; it is made on first use.
    template <class T>
    T& service() {
        static_assert(std::is_base_of_v<GameService, T>, "only GameService types are open to game code");
        return system<T>();
    }
    /// The service if it already exists, without making it.
    template <class T>
    T* findService() const {
        static_assert(std::is_base_of_v<GameService, T>, "only GameService types are open to game code");
        return findSystem<T>();
    }

protected:
    explicit GameContext(uint64_t seed);
    ~GameContext();

    /// Any engine system, made on first use with `T(GameContext&)`.
    template <class T>
    T& system() {
        if (T* existing = findSystem<T>()) return *existing;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        systems_.push_back({std::type_index(typeid(T)), std::move(made)});
        return ref;
    }
    template <class T>
    T* findSystem() const {
        for (const auto& s : systems_) {
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        }
        return nullptr;
    }
    /// The registered scene, or null after one log line for an unknown one.
    const SceneRegistry::Entry* findSceneOrLog(std::string_view name);
    const SceneRegistry::Entry* findSceneOrLog(int buildIndex);

    struct SystemSlot {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };

    Log log_;
    Time time_;
    Input input_;
    Random random_;
    AppServices app_{log_};
    Prefs prefs_{log_};
    Gui gui_;
    Scheduler scheduler_;
    SceneRegistry scenes_;
    /// Live components by the frame callback they override, in scene order. Declared before
    /// the scene, which leaves these lists as it goes.
    CallbackLists callbacks_;
    /// Numbers objects and components in creation order, across scene loads.
    uint64_t nextSceneOrder_ = 1;
    /// Bumped by every scene object as it is freed; declared before the scene, which frees them.
    uint64_t objectsFreed_ = 0;
    std::unique_ptr<Scene> scene_;
    std::vector<SystemSlot> systems_;
    std::string pendingLoadName_;
    bool pendingLoadRequested_ = false;

private:
    // Routines and timed invocations of components go through their owner.
    friend class Component;
    friend class Scene;
    friend class SceneObject;
    Scheduler& scheduler() { return scheduler_; }
};

}  // namespace tl

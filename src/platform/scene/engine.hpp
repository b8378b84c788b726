// The engine: owns the services and the current scene and runs one frame in a fixed order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/app/app_services.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/engine_system.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_registry.hpp"
#include "platform/scene/scheduler.hpp"
#include "platform/time/time.hpp"

namespace tl {

/// Frame order: input → fixed steps (onStep, systems) → onUpdate → routines and
/// invocations due → onLateUpdate → GUI pass → render hook → end of frame
/// (systems, destroys, scene load, preference flush).
class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    AppServices& app() { return app_; }
    Prefs& prefs() { return prefs_; }
    Gui& gui() { return gui_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneRegistry& scenes() { return scenes_; }

    /// The scene that runs now; an empty unnamed scene before any load.
    Scene& scene() { return *scene_; }

    /// Asks for a scene load at the end of this frame. An unknown name is
    /// logged once and nothing loads. The last request of a frame wins.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    /// Loads at once (start-up, tests). Returns false for an unknown scene.
    bool loadSceneNow(std::string_view name);
    bool loadSceneNow(int buildIndex);

    /// Carries out a requested load now instead of at the end of a frame (start-up).
    bool loadRequestedSceneNow();

    /// Runs one frame that lasted `realDeltaSeconds` of real time.
    void frame(float realDeltaSeconds);
    /// Runs `count` frames of `frameSeconds` each.
    void run(int count, float frameSeconds);

    /// Runs another GUI pass over the same frame's input, as a platform may do
    /// several times a frame; buttons must not act twice.
    void repeatGuiPass();

    /// Called each frame after the GUI pass, where a backend draws.
    void setRenderHook(std::function<void(Engine&)> hook) { renderHook_ = std::move(hook); }

    /// The engine-wide system of type T, made on first use with `T(Engine&)`.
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

    /// Flushes the preferences and tears the scene down (calls onDisable/onDestroy).
    void shutdown();

private:
    struct SystemSlot {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    template <class Fn>
    void forEachLiveComponent(Fn&& fn, bool requireStarted);
    void runPendingStarts();
    void runFixedSteps();
    void runGuiPass();
    void endOfFrame();
    bool performLoad(const SceneRegistry::Entry& entry);
    /// The registered scene, or null after one log line for an unknown one.
    const SceneRegistry::Entry* findSceneOrLog(std::string_view name);
    const SceneRegistry::Entry* findSceneOrLog(int buildIndex);
    void requestLoad(const SceneRegistry::Entry* entry);

    Log log_;
    Time time_;
    Input input_;
    Random random_;
    AppServices app_{log_};
    Prefs prefs_{log_};
    Gui gui_;
    Scheduler scheduler_;
    SceneRegistry scenes_;
    std::unique_ptr<Scene> scene_;
    std::vector<SystemSlot> systems_;
    std::function<void(Engine&)> renderHook_;
    std::string pendingLoadName_;
    bool pendingLoadRequested_ = false;
    double fixedAccumulator_ = 0.0;
    bool shutDown_ = false;
};

}  // namespace tl

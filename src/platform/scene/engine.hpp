// Engine: the driver's view of the engine: runs frames in a fixed order, loads scenes at once,
// makes systems, takes the render hook and shuts down. Only src/app/, backends, benches and
// tests use it; components see the narrower GameContext.
#pragma once

#include <functional>
#include <string_view>

#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

/// Frame order: input → fixed steps (onStep, systems) → onUpdate → routines and
/// invocations due → onLateUpdate → GUI pass → render hook → end of frame
/// (systems, destroys, scene load, preference flush).
class Engine final : public GameContext {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();

    using GameContext::time;
    /// The clocks, writable, for the driver and tests.
    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneRegistry& scenes() { return scenes_; }

    /// Loads at once (start-up, tests). Returns false for an unknown scene.
    /// Never during a frame: a component asks with loadScene, which waits for the end of it.
    bool loadSceneNow(std::string_view name);
    bool loadSceneNow(int buildIndex);
    /// Carries out a requested load now instead of at the end of a frame (start-up).
    bool loadRequestedSceneNow();

    /// Runs one frame that lasted `realDeltaSeconds` of real time.
    void frame(float realDeltaSeconds);
    /// Runs `count` frames of `frameSeconds` each.
    void run(int count, float frameSeconds);
    /// True while a frame runs (between its input and its end).
    bool inFrame() const { return inFrame_; }

    /// Runs another GUI pass over the same frame's input, as a platform may do
    /// several times a frame; buttons must not act twice.
    void repeatGuiPass();

    /// Called each frame after the GUI pass, before end-of-frame destroys and loads: where a backend draws.
    void setRenderHook(std::function<void(Engine&)> hook) { renderHook_ = std::move(hook); }

    /// Told around every scene load, at the end of a frame or at once: `before` runs first,
    /// with nothing of the old scene torn down yet; `between` once the old scene is torn down
    /// (its onDisable/onDestroy have run and may have changed the clocks, saves or shared
    /// state) and before anything of `scene` is built; `after` once the new one is built and woken.
    struct LoadObserver {
        virtual ~LoadObserver() = default;
        virtual void beforeLoad(Engine& engine, const std::string& scene) = 0;
        virtual void betweenScenes(Engine& engine, const std::string& scene) = 0;
        virtual void afterLoad(Engine& engine) = 0;
    };
    /// One observer at a time (the replay recorder); null removes it. It must outlive its use.
    void setLoadObserver(LoadObserver* observer) { loadObserver_ = observer; }

    /// Any engine system, made on first use with `T(GameContext&)`.
    using GameContext::findSystem;
    using GameContext::system;

    /// Flushes the preferences and tears the scene down (calls onDisable/onDestroy).
    void shutdown();

private:
    bool performLoad(const SceneRegistry::Entry& entry);
    void runPendingStarts();
    void runFixedSteps();
    void runGuiPass();
    void endOfFrame();

    std::function<void(Engine&)> renderHook_;
    LoadObserver* loadObserver_ = nullptr;
    double fixedAccumulator_ = 0.0;
    bool shutDown_ = false;
    bool inFrame_ = false;
};

}  // namespace tl

// Engine: the frame loop, immediate scene loads, the engine-wide systems and shutdown.
#include "platform/scene/engine.hpp"

#include <algorithm>
#include <cassert>

namespace tl {

Engine::Engine(uint64_t seed) : GameContext(seed) {}

Engine::~Engine() { shutdown(); }

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (scene_) {
        for (auto& object : scene_->objects_) object->keepAcrossLoads_ = false;
        scene_->tearDown();
    }
    scheduler_.clear();
    prefs_.flush();
}

bool Engine::loadSceneNow(std::string_view name) {
    const SceneRegistry::Entry* entry = findSceneOrLog(name);
    if (!entry) return false;
    if (inFrame_) {
        // Replacing the scene under a running pass would free the objects it walks.
        log_.error("loadSceneNow(\"" + entry->name + "\") during a frame: loaded at the end of the frame instead");
        loadScene(name);
        return false;
    }
    return performLoad(*entry);
}

bool Engine::loadSceneNow(int buildIndex) {
    const SceneRegistry::Entry* entry = findSceneOrLog(buildIndex);
    if (!entry) return false;
    return loadSceneNow(entry->name);
}

bool Engine::loadRequestedSceneNow() {
    if (!pendingLoadRequested_) return false;
    pendingLoadRequested_ = false;
    return loadSceneNow(pendingLoadName_);
}

bool Engine::performLoad(const SceneRegistry::Entry& entry) {
    // Copy first: a builder may register scenes and move the registry's storage.
    const std::string name = entry.name;
    const int buildIndex = entry.buildIndex;
    const SceneBuilder build = entry.build;
    if (loadObserver_) loadObserver_->beforeLoad(*this, name);

    scene_->tearDown();
    if (loadObserver_) loadObserver_->betweenScenes(*this, name);
    auto kept = scene_->takeKeptObjects();
    auto next = std::make_unique<Scene>(*this, name, buildIndex);
    // Stamps on the kept objects then stay older than anything the new scene changes.
    next->poseEpoch_ = scene_->poseEpoch_;
    next->poseGeneration_ = scene_->poseGeneration_;
    next->hierarchyEpoch_ = scene_->hierarchyEpoch_;
    next->adopt(std::move(kept));
    scene_ = std::move(next);
    fixedAccumulator_ = 0.0;

    scene_->building_ = true;
    if (build) build(*scene_);
    scene_->finishBuild();
    // By index: a system may make another system while it is being called.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->sceneLoaded(*scene_);
    if (loadObserver_) loadObserver_->afterLoad(*this);
    return true;
}

namespace {

// What today's frame may call: a live, started component on a live object. The lists hold
// only components whose enable was delivered; these checks cover what changed since.
bool callable(const Component& c, bool requireStarted) {
    if (c.object().destroyPending() || !c.isActiveAndEnabled()) return false;
    return !requireStarted || c.started();
}

}  // namespace

void Engine::runPendingStarts() {
    if (callbacks_.empty(FrameCallback::start)) return;
    callbacks_.forEach(FrameCallback::start, nextSceneOrder_, [](Component& c) {
        if (c.started() || !callable(c, false)) return;
        c.markStarted();
        c.onStart();
    });
}

void Engine::runFixedSteps() {
    const float step = time_.fixedDeltaTime;
    if (step <= 0.0f) return;
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    // A small tolerance keeps frames of exactly n steps from losing one to rounding.
    while (fixedAccumulator_ + 1e-7 >= step && steps < time_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.inFixedStep = true;
        time_.deltaTime = step;
        callbacks_.forEach(FrameCallback::step, nextSceneOrder_, [](Component& c) {
            if (callable(c, true)) c.onStep();
        });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->fixedStep(step);
        time_.fixedTime += step;
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    if (steps == time_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, step);
}

void Engine::runGuiPass() {
    gui_.beginFrameWithPointers(input_.guiPointers(), input_.screenWidth(), input_.screenHeight());
    gui_.beginPass();
    callbacks_.forEach(FrameCallback::gui, nextSceneOrder_, [](Component& c) {
        if (callable(c, true)) c.onGui();
    });
}

void Engine::repeatGuiPass() {
    gui_.beginPass();
    callbacks_.forEach(FrameCallback::gui, nextSceneOrder_, [](Component& c) {
        if (callable(c, true)) c.onGui();
    });
}

void Engine::endOfFrame() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->endOfFrame();
    scene_->runDestroys(time_.time);
    if (pendingLoadRequested_) {
        pendingLoadRequested_ = false;
        if (const SceneRegistry::Entry* entry = scenes_.find(pendingLoadName_)) performLoad(*entry);
    }
    // Hands any change to the save writer and goes on; shutdown() waits for the last commit.
    prefs_.queueSave();
}

void Engine::frame(float realDeltaSeconds) {
    assert(!inFrame_ && "Engine::frame called from inside a frame");
    assert(!shutDown_ && "Engine::frame called after shutdown");
    inFrame_ = true;
    const float realDelta = std::max(0.0f, realDeltaSeconds);
    time_.unscaledDeltaTime = realDelta;
    time_.realTime += realDelta;
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;

    input_.beginFrame();
    runPendingStarts();
    runFixedSteps();
    runPendingStarts();
    callbacks_.forEach(FrameCallback::update, nextSceneOrder_, [](Component& c) {
        if (callable(c, true)) c.onUpdate();
    });
    scheduler_.runDue(time_.time);
    callbacks_.forEach(FrameCallback::lateUpdate, nextSceneOrder_, [](Component& c) {
        if (callable(c, true)) c.onLateUpdate();
    });
    runGuiPass();
    if (renderHook_) renderHook_(*this);
    // Destroys and loads asked for during the frame happen here, after every pass is done.
    endOfFrame();
    ++time_.frameCount;
    inFrame_ = false;
}

void Engine::run(int count, float frameSeconds) {
    for (int i = 0; i < count && !app_.quitRequested(); ++i) frame(frameSeconds);
}

}  // namespace tl

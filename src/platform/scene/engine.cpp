// The frame loop, scene loading and the engine-wide systems.
#include "platform/scene/engine.hpp"

#include <algorithm>

namespace tl {

Engine::Engine(uint64_t seed) : random_(seed), scene_(std::make_unique<Scene>(*this, "", -1)) {}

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

const SceneRegistry::Entry* Engine::findSceneOrLog(std::string_view name) {
    const SceneRegistry::Entry* entry = scenes_.find(name);
    if (!entry) {
        log_.once("unknown-scene:" + std::string(name), LogLevel::warning,
                  "scene \"" + std::string(name) + "\" is not registered; nothing loads");
    }
    return entry;
}

const SceneRegistry::Entry* Engine::findSceneOrLog(int buildIndex) {
    const SceneRegistry::Entry* entry = scenes_.find(buildIndex);
    if (!entry) {
        log_.once("unknown-scene-index:" + std::to_string(buildIndex), LogLevel::warning,
                  "no scene has build index " + std::to_string(buildIndex) + "; nothing loads");
    }
    return entry;
}

void Engine::requestLoad(const SceneRegistry::Entry* entry) {
    if (!entry) return;
    pendingLoadName_ = entry->name;
    pendingLoadRequested_ = true;
}

void Engine::loadScene(std::string_view name) { requestLoad(findSceneOrLog(name)); }
void Engine::loadScene(int buildIndex) { requestLoad(findSceneOrLog(buildIndex)); }

bool Engine::loadSceneNow(std::string_view name) {
    const SceneRegistry::Entry* entry = findSceneOrLog(name);
    return entry && performLoad(*entry);
}

bool Engine::loadSceneNow(int buildIndex) {
    const SceneRegistry::Entry* entry = findSceneOrLog(buildIndex);
    return entry && performLoad(*entry);
}

bool Engine::loadRequestedSceneNow() {
    if (!pendingLoadRequested_) return false;
    pendingLoadRequested_ = false;
    const SceneRegistry::Entry* entry = scenes_.find(pendingLoadName_);
    return entry && performLoad(*entry);
}

bool Engine::performLoad(const SceneRegistry::Entry& entry) {
    // Copy first: a builder may register scenes and move the registry's storage.
    const std::string name = entry.name;
    const int buildIndex = entry.buildIndex;
    const SceneBuilder build = entry.build;

    scene_->tearDown();
    auto kept = scene_->takeKeptObjects();
    auto next = std::make_unique<Scene>(*this, name, buildIndex);
    next->adopt(std::move(kept));
    scene_ = std::move(next);
    fixedAccumulator_ = 0.0;

    scene_->building_ = true;
    if (build) build(*scene_);
    scene_->finishBuild();
    // By index: a system may make another system while it is being called.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->sceneLoaded(*scene_);
    return true;
}

template <class Fn>
void Engine::forEachLiveComponent(Fn&& fn, bool requireStarted) {
    // Objects and components made during this pass wait for the next one.
    auto& objects = scene_->objects_;
    const size_t objectCount = objects.size();
    for (size_t i = 0; i < objectCount && i < objects.size(); ++i) {
        SceneObject* object = objects[i].get();
        if (object->destroyPending_ || !object->activeInHierarchy()) continue;
        const size_t componentCount = object->components_.size();
        for (size_t j = 0; j < componentCount && j < object->components_.size(); ++j) {
            Component* c = object->components_[j].get();
            if (!c->enabled_ || c->destroyPending_ || !c->enableDelivered_) continue;
            if (requireStarted && !c->started_) continue;
            fn(*c);
            if (!object->activeInHierarchy()) break;
        }
    }
}

void Engine::runPendingStarts() {
    if (!scene_->startsPending_) return;
    scene_->startsPending_ = false;
    forEachLiveComponent(
        [](Component& c) {
            if (c.started_) return;
            c.started_ = true;
            c.onStart();
        },
        false);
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
        forEachLiveComponent([](Component& c) { c.onStep(); }, true);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->fixedStep(step);
        time_.fixedTime += step;
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    if (steps == time_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, step);
}

void Engine::runGuiPass() {
    gui_.beginFrame(input_.guiPointer(), input_.screenWidth(), input_.screenHeight());
    gui_.beginPass();
    forEachLiveComponent([](Component& c) { c.onGui(); }, true);
}

void Engine::repeatGuiPass() {
    gui_.beginPass();
    forEachLiveComponent([](Component& c) { c.onGui(); }, true);
}

void Engine::endOfFrame() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->endOfFrame();
    scene_->runDestroys(time_.time);
    if (pendingLoadRequested_) {
        pendingLoadRequested_ = false;
        if (const SceneRegistry::Entry* entry = scenes_.find(pendingLoadName_)) performLoad(*entry);
    }
    if (prefs_.dirty()) prefs_.flush();
}

void Engine::frame(float realDeltaSeconds) {
    const float realDelta = std::max(0.0f, realDeltaSeconds);
    time_.unscaledDeltaTime = realDelta;
    time_.realTime += realDelta;
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;

    input_.beginFrame();
    runPendingStarts();
    runFixedSteps();
    runPendingStarts();
    forEachLiveComponent([](Component& c) { c.onUpdate(); }, true);
    scheduler_.runDue(time_.time);
    forEachLiveComponent([](Component& c) { c.onLateUpdate(); }, true);
    runGuiPass();
    if (renderHook_) renderHook_(*this);
    endOfFrame();
    ++time_.frameCount;
}

void Engine::run(int count, float frameSeconds) {
    for (int i = 0; i < count && !app_.quitRequested(); ++i) frame(frameSeconds);
}

}  // namespace tl

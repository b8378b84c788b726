// GameContext: deferred scene loads, clock setters and the lifetime of the engine's services.
#include "platform/scene/game_context.hpp"

#include <algorithm>

#include "platform/scene/scene.hpp"

namespace tl {

// Checks what components ask of the clocks and of scene loading before storing it. A load request
// only records the registered name and sets a flag; nothing is loaded here, so the running frame
// keeps its scene. The constructor already builds a scene, so scene() can be dereferenced before
// any load.
GameContext::GameContext(uint64_t seed) : random_(seed), scene_(std::make_unique<Scene>(*this, "", -1)) {}

// Members go in reverse order: systems first, then the scene, whose destructor still uses
// callbacks_ and scheduler_.
GameContext::~GameContext() = default;

void GameContext::setTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void GameContext::setFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) time_.fixedDeltaTime = seconds;
}

const SceneRegistry::Entry* GameContext::findSceneOrLog(std::string_view name) {
    const SceneRegistry::Entry* entry = scenes_.find(name);
    if (!entry) {
        log_.once("unknown-scene:" + std::string(name), LogLevel::warning,
                  "scene \"" + std::string(name) + "\" is not registered; nothing loads");
    }
    return entry;
}

const SceneRegistry::Entry* GameContext::findSceneOrLog(int buildIndex) {
    const SceneRegistry::Entry* entry = scenes_.find(buildIndex);
    if (!entry) {
        log_.once("unknown-scene-index:" + std::to_string(buildIndex), LogLevel::warning,
                  "no scene has build index " + std::to_string(buildIndex) + "; nothing loads");
    }
    return entry;
}

void GameContext::loadScene(std::string_view name) {
    // A later request overwrites an earlier one, but one for an unknown scene leaves the earlier
    // request standing.
    if (const SceneRegistry::Entry* entry = findSceneOrLog(name)) {
        pendingLoadName_ = entry->name;
        pendingLoadRequested_ = true;
    }
}

void GameContext::loadScene(int buildIndex) {
    if (const SceneRegistry::Entry* entry = findSceneOrLog(buildIndex)) {
        pendingLoadName_ = entry->name;
        pendingLoadRequested_ = true;
    }
}

}  // namespace tl

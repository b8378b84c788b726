// Render settings that follow the scene that uses them.
#include "platform/render/render_settings.hpp"

#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

RenderSettings::RenderSettings(GameContext& engine) : engine_(engine), scene_(&engine.scene()) {}

RenderSettings::Values& RenderSettings::values() const {
    // The engine makes the next scene while the last one is still alive and
    // sceneLoaded adopts every loaded scene, so a new scene never reuses the
    // address remembered here.
    const Scene* now = &engine_.scene();
    if (now != scene_) {
        scene_ = now;
        values_ = Values{};
    }
    return values_;
}

void RenderSettings::sceneLoaded(Scene&) { values(); }

}  // namespace tl

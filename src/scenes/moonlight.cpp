// Moonlight: the night levels keep the set-up's dark ambient; this light lifts what faces the moon.
#include "scenes/moonlight.hpp"

#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

void Moonlight::onLateUpdate() {
    Light* light = object().getComponent<Light>();
    if (!light) return;
    const bool night = nightSky && context().service<RenderSettings>().skyMaterial() == nightSky;
    if (light->enabled() != night) light->setEnabled(night);
}

void placeMoonlight(Scene& scene, const MaterialRef& nightSky) {
    SceneObject& moon = scene.createObject("Moonlight");
    moon.transform().setEulerAngles({40.0f, 160.0f, 0.0f});
    auto& light = moon.addComponent<Light>();
    // Blue and weak next to the sun, but enough to set a grey wolf off dark grass.
    light.color = {0.62f, 0.72f, 1.0f, 1.0f};
    light.intensity = 0.6f;
    light.setEnabled(false);
    moon.addComponent<Moonlight>().nightSky = nightSky;
}

}  // namespace tl

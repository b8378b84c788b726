// NightVision: night-vision material set-up and the per-frame pass.
#include "rig/night_vision.hpp"

#include <cmath>

#include "platform/render/image_effects.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "platform/settings/settings.hpp"

namespace tl {

void NightVision::onStart() {
    shader = context().service<ShaderLibrary>().find(ShaderLibrary::nightVision);
    if (!shader) return;
    mat = std::make_shared<Material>(shader, "Night Vision");
    const float g = luminence.g;
    mat->setVector("lum", Vec4(g, g, g, g));
    mat->setFloat("noiseFactor", noiseFactor);
}

void NightVision::onImage(RenderImage& source, RenderImage& destination) {
    // Without its shader the effect leaves the picture alone.
    if (!mat) return;
    mat->setFloat("time", std::sin(static_cast<float>(time().time) * time().deltaTime));
    // The player's palette, read every frame so a change on the settings screen shows at once.
    mat->setFloat("palette", static_cast<float>(context().service<Settings>().values().nightPalette));
    blit(source, destination, *mat);
}

}  // namespace tl

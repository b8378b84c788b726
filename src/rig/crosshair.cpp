// Crosshair: centred crosshair drawing, shared with the rifles' hip view.
#include "rig/crosshair.hpp"

#include "platform/gui/gui.hpp"

namespace tl {

namespace {
constexpr Color kCrosshairTint{1.0f, 1.0f, 1.0f, 0.8f};
}  // namespace

void drawCentredCrosshair(Gui& g, const TextureRef& image) {
    if (!image) return;
    const float w = static_cast<float>(image->width);
    const float h = static_cast<float>(image->height);
    g.setColor(kCrosshairTint);
    g.drawTexture(
        {static_cast<float>(g.screenWidth()) / 2 - w / 2, static_cast<float>(g.screenHeight()) / 2 - h / 2, w, h},
        image);
    g.setColor(Color::white);
}

void Crosshair::onGui() { drawCentredCrosshair(gui(), CrosshairImg); }

}  // namespace tl

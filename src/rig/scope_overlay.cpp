// Scope overlay layout: a round glass on every screen shape, and black where the picture ends.
#include "rig/scope_overlay.hpp"

#include <algorithm>

#include "platform/gui/gui.hpp"

namespace tl {

namespace {

// How far each black strip reaches into the picture's own black edge.
constexpr float kSeamOverlap = 1.0f;

}  // namespace

ScopeOverlayLayout layoutScopeOverlay(float screenWidth, float screenHeight, float pictureWidth,
                                      float pictureHeight) {
    ScopeOverlayLayout layout;
    if (screenWidth <= 0.0f || screenHeight <= 0.0f || pictureWidth <= 0.0f || pictureHeight <= 0.0f) return layout;
    // One factor for both axes: a stretched design space turns the glass into an oval on any
    // screen that is not of the picture's shape.
    const float s = std::min(screenWidth / pictureWidth, screenHeight / pictureHeight);
    const float w = pictureWidth * s;
    const float h = pictureHeight * s;
    const float x = (screenWidth - w) * 0.5f;
    const float y = (screenHeight - h) * 0.5f;
    layout.picture = {x, y, w, h};
    // Sides left and right over the full height; top and bottom between them.
    const float left = std::min(x + kSeamOverlap, screenWidth);
    const float right = std::max(x + w - kSeamOverlap, 0.0f);
    const float top = std::min(y + kSeamOverlap, screenHeight);
    const float bottom = std::max(y + h - kSeamOverlap, 0.0f);
    constexpr float kVisible = 0.5f;  // a strip under half a pixel is a rounding rest
    if (x >= kVisible) {
        layout.surround.push_back({0.0f, 0.0f, left, screenHeight});
        layout.surround.push_back({right, 0.0f, screenWidth - right, screenHeight});
    }
    if (y >= kVisible) {
        layout.surround.push_back({x, 0.0f, w, top});
        layout.surround.push_back({x, bottom, w, screenHeight - bottom});
    }
    return layout;
}

void drawScopeOverlay(Gui& gui, const TextureRef& picture, const TextureRef& surround, float designWidth,
                      float designHeight) {
    if (!picture) return;
    const Mat4 kept = gui.matrix();
    const Color keptColor = gui.color();
    gui.setMatrix(Mat4(1.0f));
    const ScopeOverlayLayout layout = layoutScopeOverlay(static_cast<float>(gui.screenWidth()),
                                                         static_cast<float>(gui.screenHeight()), designWidth,
                                                         designHeight);
    gui.setColor(Color::white);
    gui.drawTexture(layout.picture, picture);
    if (surround) {
        gui.setColor(Color::black);
        for (const Rect& strip : layout.surround) gui.drawTexture(strip, surround);
    }
    gui.setColor(keptColor);
    gui.setMatrix(kept);
}

}  // namespace tl

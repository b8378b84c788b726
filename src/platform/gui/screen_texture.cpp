// Placement and hit testing of screen-space texture elements.
#include "platform/gui/screen_texture.hpp"

namespace tl {

// Only the anchor scales with the screen; the inset stays in pixels. On a 1024-pixel-wide screen,
// anchor x 0.5 with inset x -50 puts the left edge at 462.
Rect ScreenTexture::screenRect(int screenWidth, int screenHeight) const {
    return {viewportPosition.x * static_cast<float>(screenWidth) + pixelInset.x,
            viewportPosition.y * static_cast<float>(screenHeight) + pixelInset.y, pixelInset.width,
            pixelInset.height};
}

bool ScreenTexture::hitTest(Vec2 bottomLeftPixel, int screenWidth, int screenHeight) const {
    return enabled && screenRect(screenWidth, screenHeight).contains(bottomLeftPixel);
}

}  // namespace tl

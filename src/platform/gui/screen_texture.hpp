// A texture placed directly on the screen, with a hit test for touch positions.
#pragma once

#include "platform/gui/color.hpp"
#include "platform/gui/rect.hpp"
#include "platform/gui/texture.hpp"
#include "platform/gui/texture_fit.hpp"

namespace tl {

/// Lives in screen pixels with the origin at the bottom-left, the space touch
/// positions come in, and ignores the GUI matrix and colour.
struct ScreenTexture {
    TextureRef texture;
    /// Offset and size in pixels from the anchor point.
    Rect pixelInset;
    /// The anchor as a fraction of the screen: (0, 0) bottom-left, (1, 1) top-right.
    Vec2 viewportPosition{0.0f};
    Color color;
    /// A disabled element is neither drawn nor hit.
    bool enabled = true;
    /// How the picture meets its rect; the rect is still what is hit.
    ScaleMode scaleMode = ScaleMode::stretchToFill;

    /// Where the element covers the screen, bottom-left origin.
    Rect screenRect(int screenWidth, int screenHeight) const;

    /// True when enabled and `bottomLeftPixel` lies in `screenRect` (left and
    /// bottom edges inside, right and top edges outside).
    bool hitTest(Vec2 bottomLeftPixel, int screenWidth, int screenHeight) const;
};

}  // namespace tl

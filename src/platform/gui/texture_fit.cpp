// Aspect-keeping placement of textures for the backends' GUI renderers.
#include "platform/gui/texture_fit.hpp"

namespace tl {

TextureFit fitTexture(const Rect& rect, int textureWidth, int textureHeight, ScaleMode mode) {
    TextureFit fit{rect};
    // Both sizes must be positive before the aspects below are divided out; otherwise the fit
    // keeps the whole rect and the default full uv.
    if (mode == ScaleMode::stretchToFill || textureWidth <= 0 || textureHeight <= 0 || rect.width <= 0.0f ||
        rect.height <= 0.0f) {
        return fit;
    }
    const float textureAspect = static_cast<float>(textureWidth) / static_cast<float>(textureHeight);
    const float rectAspect = rect.width / rect.height;
    const bool textureWider = textureAspect > rectAspect;
    if (mode == ScaleMode::scaleToFit) {
        // A 100x100 texture in a 200x100 rect has aspect 1 against 2, so it keeps the height,
        // becomes 100 wide and starts 50 further right.
        if (textureWider) {
            const float height = rect.width / textureAspect;
            fit.rect = {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
        } else {
            const float width = rect.height * textureAspect;
            fit.rect = {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
        }
        return fit;
    }
    // Only scaleAndCrop gets here: the rect stays whole and uv shrinks. A 400x100 texture in a
    // 200x100 rect shows half its width, from u 0.25 to 0.75.
    if (textureWider) {
        const float shown = rectAspect / textureAspect;
        fit.uv = {(1.0f - shown) * 0.5f, 0.0f, shown, 1.0f};
    } else {
        const float shown = textureAspect / rectAspect;
        fit.uv = {0.0f, (1.0f - shown) * 0.5f, 1.0f, shown};
    }
    return fit;
}

}  // namespace tl

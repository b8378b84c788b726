// How a texture fills the rect it is drawn into: stretched, fitted inside, or cropped to fill.
#pragma once

#include "platform/gui/rect.hpp"

namespace tl {

enum class ScaleMode {
    /// Fills the rect exactly, whatever the texture's aspect.
    stretchToFill,
    /// Fills the rect, keeping the aspect; the texture is cropped evenly at two sides.
    scaleAndCrop,
    /// Keeps the aspect and shows the whole texture, centred in the rect.
    scaleToFit,
};

struct TextureFit {
    /// Where the pixels land, in the same space as the rect given.
    Rect rect;
    /// The part of the texture shown, in 0..1 of its size, origin at its top-left.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
};

/// A texture without a size, or an empty rect, is stretched: there is no aspect to keep.
TextureFit fitTexture(const Rect& rect, int textureWidth, int textureHeight, ScaleMode mode);

}  // namespace tl

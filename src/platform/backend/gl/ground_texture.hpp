// The terrain's detail texture: tileable, mostly grey brightness variation that the terrain colour tints.
#pragma once

#include <vector>

namespace tl {

/// The side the GL renderer uses.
inline constexpr int kGroundTextureSize = 256;

/// RGBA8, `size` × `size` (a power of two), repeating seamlessly in both directions.
/// Values sit around 0.9 so the terrain keeps about its material colour.
std::vector<unsigned char> makeGroundTexture(int size);

}  // namespace tl

// Mipmap levels of an RGBA8 picture made on the CPU, so no level waits on the driver.
#pragma once

#include <vector>

namespace tl {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows top first, tightly packed
};

/// The levels below a `width` × `height` RGBA8 picture, halving each side
/// (rounding down, never below 1) until 1 × 1; level 1 first. Each texel is
/// the average of the 2 × 2 (or, on an odd side, 3-wide) block above it, so a
/// premultiplied picture stays premultiplied. A 1 × 1 or empty picture has none.
/// A software GL driver generates mipmaps by compiling a blit shader, which
/// costs more than the whole chain computed here.
std::vector<MipLevel> makeMipChain(const unsigned char* rgba, int width, int height);

/// The one level below a `width` × `height` RGBA8 picture (needs width, height ≥ 1).
MipLevel halveMipLevel(const unsigned char* rgba, int width, int height);

}  // namespace tl

// Box-filtered mipmap levels for textures uploaded by the GL renderer.
#include "platform/backend/gl/mip_chain.hpp"

#include <algorithm>
#include <cstddef>

namespace tl {

namespace {

/// The source columns (or rows) that fold into destination index `i` when a side of
/// `from` texels halves to `to`: two each, three for the last one of an odd side.
struct Span {
    int first;
    int count;
};

// A side of 5 halves to 2: index 0 takes texels 0 and 1, index 1 takes 2, 3 and 4, so the odd
// texel still counts. A side already at 1 stays 1 and reads its single texel.
Span spanFor(int i, int from, int to) {
    if (from == 1) return {0, 1};
    const int first = i * 2;
    const int count = (i == to - 1 && from % 2 == 1) ? 3 : 2;
    return {first, std::min(count, from - first)};
}

}  // namespace

// Sums each block per channel and divides by its texel count, usually 4, but 9 in the corner where
// both sides are odd. Reads width * height * 4 bytes without checking the pointer.
MipLevel halveMipLevel(const unsigned char* rgba, int width, int height) {
    MipLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.rgba.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4);
    for (int y = 0; y < level.height; ++y) {
        const Span rows = spanFor(y, height, level.height);
        for (int x = 0; x < level.width; ++x) {
            const Span columns = spanFor(x, width, level.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = rows.first; sy < rows.first + rows.count; ++sy) {
                const unsigned char* row = rgba + static_cast<size_t>(sy) * static_cast<size_t>(width) * 4;
                for (int sx = columns.first; sx < columns.first + columns.count; ++sx) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[static_cast<size_t>(sx) * 4 + static_cast<size_t>(c)];
                }
            }
            const unsigned count = static_cast<unsigned>(rows.count * columns.count);
            unsigned char* out = level.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(level.width) + static_cast<size_t>(x)) * 4;
            // Adding half the count rounds to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3,
            // where plain division gives 2.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<unsigned char>((sum[c] + count / 2) / count);
        }
    }
    return level;
}

std::vector<MipLevel> makeMipChain(const unsigned char* rgba, int width, int height) {
    std::vector<MipLevel> levels;
    if (!rgba || width <= 0 || height <= 0) return levels;
    size_t count = 0;
    // Walks the sizes once just to reserve: 5×3 goes to 2×1, then 1×1, so two levels.
    for (int w = width, h = height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2)) ++count;
    levels.reserve(count);
    const unsigned char* source = rgba;
    int w = width;
    int h = height;
    while (w > 1 || h > 1) {
        levels.push_back(halveMipLevel(source, w, h));
        // Each level is folded from the one before, not from the full picture, so the work shrinks
        // at every step.
        source = levels.back().rgba.data();
        w = levels.back().width;
        h = levels.back().height;
    }
    return levels;
}

}  // namespace tl

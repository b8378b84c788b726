// Where a texture lands in its rect under each scale mode.
#include <gtest/gtest.h>

#include "platform/gui/texture_fit.hpp"

namespace tl {
namespace {

// Checks how a texture is fitted into a rect as a pair of results: the rect to draw into and the
// part of the texture to show, in fractions of its size. Stretching changes neither, fitting
// shrinks the rect, and cropping narrows the texture part.
TEST(TextureFitTest, PlacesTextureByMode) {
    struct Case {
        const char* name;
        Rect rect;
        int textureWidth;
        int textureHeight;
        ScaleMode mode;
        TextureFit expected;
    };
    const Rect square{0, 0, 100, 100};
    const Rect full{0, 0, 1, 1};
    // A 200 by 100 texture fitted into the square is halved to 100 by 50, leaving 50 units to
    // split into bars of 25. Cropped, it keeps its height of 100 and shows 100 of its 200 columns,
    // so the part is 0.5 wide and starts at 0.25. A size of zero has no aspect ratio to keep, so
    // it falls back to stretching.
    const Case cases[] = {
        {"stretch ignores aspect", square, 200, 100, ScaleMode::stretchToFill, {square, full}},
        {"fit a wide texture: bars above and below", square, 200, 100, ScaleMode::scaleToFit, {{0, 25, 100, 50}, full}},
        {"fit a tall texture: bars left and right", square, 100, 200, ScaleMode::scaleToFit, {{25, 0, 50, 100}, full}},
        {"crop a wide texture at its sides", square, 200, 100, ScaleMode::scaleAndCrop, {square, {0.25f, 0, 0.5f, 1}}},
        {"crop a tall texture at top and bottom", square, 100, 200, ScaleMode::scaleAndCrop, {square, {0, 0.25f, 1, 0.5f}}},
        {"same aspect needs nothing", {10, 10, 50, 25}, 200, 100, ScaleMode::scaleAndCrop, {{10, 10, 50, 25}, full}},
        {"no texture size stretches", square, 0, 0, ScaleMode::scaleToFit, {square, full}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextureFit fit = fitTexture(c.rect, c.textureWidth, c.textureHeight, c.mode);
        EXPECT_EQ(fit.rect, c.expected.rect);
        EXPECT_EQ(fit.uv, c.expected.uv);
    }
}

}  // namespace
}  // namespace tl

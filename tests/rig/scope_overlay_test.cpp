// The scope overlay keeps its glass round on every screen shape: one scale in x and y, centred, black all round it.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "rig/scope_overlay.hpp"

namespace tl::testing {
namespace {

// The scope pictures' design and the radius of their glass in it (assets/ui/scope*.svg).
constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
constexpr float kGlassRadius = 330.0f;

struct Screen {
    float width;
    float height;
    const char* what;
};
constexpr Screen kScreens[] = {
    {1280, 720, "16:9 desktop"},  {1024, 768, "the design's own 4:3"}, {844, 390, "phone landscape"},
    {2400, 1080, "tall phone"},   {1920, 1200, "16:10"},              {390, 844, "phone portrait"},
    {1000, 1000, "square"},       {17, 9, "tiny odd"},
};

bool covered(const ScopeOverlayLayout& layout, float x, float y) {
    auto inside = [x, y](const Rect& r) { return x >= r.x && x <= r.xMax() && y >= r.y && y <= r.yMax(); };
    if (inside(layout.picture)) return true;
    for (const Rect& strip : layout.surround) {
        if (inside(strip)) return true;
    }
    return false;
}

TEST(ScopeOverlayLayout, TheGlassIsRoundCentredAndAsLargeAsTheScreenAllows) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height)) +
                     " " + s.what);
        const ScopeOverlayLayout layout = layoutScopeOverlay(s.width, s.height, kDesignWidth, kDesignHeight);
        const Rect& p = layout.picture;
        // The glass's radius in screen pixels, across and down.
        const float radiusX = kGlassRadius * p.width / kDesignWidth;
        const float radiusY = kGlassRadius * p.height / kDesignHeight;
        EXPECT_NEAR(radiusX, radiusY, 1e-3f * radiusY);
        // Its centre, the reticle's, is the screen's: the line the round flies down.
        EXPECT_NEAR(p.x + p.width * 0.5f, s.width * 0.5f, 1e-3f);
        EXPECT_NEAR(p.y + p.height * 0.5f, s.height * 0.5f, 1e-3f);
        // The picture fits and meets two opposite edges of the screen.
        EXPECT_GE(p.x, -1e-3f);
        EXPECT_GE(p.y, -1e-3f);
        EXPECT_TRUE(std::abs(p.width - s.width) < 1e-3f || std::abs(p.height - s.height) < 1e-3f);
    }
}

TEST(ScopeOverlayLayout, BlackCoversEveryPixelThePictureLeaves) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.what);
        const ScopeOverlayLayout layout = layoutScopeOverlay(s.width, s.height, kDesignWidth, kDesignHeight);
        for (float y = 0.5f; y < s.height; y += 1.0f) {
            for (float x = 0.5f; x < s.width; x += 1.0f) {
                ASSERT_TRUE(covered(layout, x, y)) << "the world shows at " << x << ", " << y;
            }
        }
        for (const Rect& strip : layout.surround) {
            EXPECT_GE(strip.x, 0.0f);
            EXPECT_GE(strip.y, 0.0f);
            EXPECT_LE(strip.xMax(), s.width + 1e-3f);
            EXPECT_LE(strip.yMax(), s.height + 1e-3f);
        }
    }
    // On the design's own shape the picture alone fills the screen.
    EXPECT_TRUE(layoutScopeOverlay(1024, 768, kDesignWidth, kDesignHeight).surround.empty());
}

TEST(ScopeOverlayLayout, NothingToLayOutOnAnEmptyScreenOrPicture) {
    EXPECT_EQ(layoutScopeOverlay(0, 768, kDesignWidth, kDesignHeight).picture.width, 0.0f);
    EXPECT_TRUE(layoutScopeOverlay(1280, 720, 0, kDesignHeight).surround.empty());
}

// Whatever design scale the caller has set, the overlay is drawn in screen pixels, and the caller gets its matrix
// and colour back.
TEST(ScopeOverlayDraw, DrawsInScreenPixelsUnderAStretchedDesignScaleAndRestoresTheGui) {
    Gui gui;
    gui.beginFrame(GuiPointer{}, 1280, 720);
    gui.beginPass();
    const Mat4 stretched = scaleMatrix({1280.0f / 1024.0f, 720.0f / 768.0f, 1.0f});
    gui.setMatrix(stretched);
    const Color tint{0.3f, 0.4f, 0.5f, 0.6f};
    gui.setColor(tint);
    const TextureRef scope = makeTexture("ui/scope", 1024, 768);
    const TextureRef solid = makeTexture("ui/solid", 8, 8);
    drawScopeOverlay(gui, scope, solid, kDesignWidth, kDesignHeight);

    const auto& drawn = gui.drawList().gui;
    ASSERT_EQ(drawn.size(), 3u) << "the picture and a black strip on either side";
    EXPECT_EQ(drawn[0].texture, scope);
    EXPECT_FLOAT_EQ(drawn[0].rect.x, 160.0f);
    EXPECT_FLOAT_EQ(drawn[0].rect.y, 0.0f);
    EXPECT_FLOAT_EQ(drawn[0].rect.width, 960.0f);
    EXPECT_FLOAT_EQ(drawn[0].rect.height, 720.0f);
    EXPECT_EQ(drawn[0].color, Color::white);
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].texture, solid);
        EXPECT_EQ(drawn[i].color, Color::black);
    }
    EXPECT_EQ(gui.matrix(), stretched);
    EXPECT_EQ(gui.color(), tint);
}

TEST(ScopeOverlayDraw, WithoutASurroundPictureOnlyTheScopeIsDrawn) {
    Gui gui;
    gui.beginFrame(GuiPointer{}, 844, 390);
    gui.beginPass();
    drawScopeOverlay(gui, makeTexture("ui/scope", 1024, 768), TextureRef{}, kDesignWidth, kDesignHeight);
    EXPECT_EQ(gui.drawList().gui.size(), 1u);
    drawScopeOverlay(gui, TextureRef{}, makeTexture("ui/solid", 8, 8), kDesignWidth, kDesignHeight);
    EXPECT_EQ(gui.drawList().gui.size(), 1u) << "no scope picture, nothing drawn";
}

}  // namespace
}  // namespace tl::testing

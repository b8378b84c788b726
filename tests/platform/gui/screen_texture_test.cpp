// Placement, hit test and drawing of screen-space texture elements.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gui/gui_fixture.hpp"

namespace tl::testing {
namespace {

// Checks texture elements that are placed in screen space with y pointing up, unlike the GUI
// calls. An element's rect is its pixel inset moved by a fraction of the screen size, and the hit
// test uses that same rect. Drawing flips it to a top-left origin and records it in a layer above
// the GUI, untouched by the GUI's matrix and colour.
TEST(ScreenTextureTest, HitTestIncludesLeftAndBottomEdgesOnly) {
    const ScreenTexture button = screenElement("fire", {10, 20, 30, 40});
    struct Case {
        const char* name;
        Vec2 point;
        bool hit;
    };
    const Case cases[] = {
        {"bottom-left corner", {10, 20}, true},
        {"inside", {25, 40}, true},
        {"just inside the top-right corner", {39.99f, 59.99f}, true},
        {"right edge", {40, 40}, false},
        {"top edge", {25, 60}, false},
        {"just left of the left edge", {9.99f, 40}, false},
        {"just below the bottom edge", {25, 19.99f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(button.hitTest(c.point, 100, 100), c.hit);
    }
}

TEST(ScreenTextureTest, DisabledElementIsNeverHit) {
    ScreenTexture button = screenElement("fire", {0, 0, 100, 100});
    // The point tested is the centre of the element, so only the flag can be the reason for the
    // miss.
    button.enabled = false;
    EXPECT_FALSE(button.hitTest({50, 50}, 100, 100));
}

TEST(ScreenTextureTest, ViewportPositionAnchorsTheInset) {
    ScreenTexture centred = screenElement("pad", {-16, -16, 32, 32});
    // The anchor is half the screen size and the inset is added to it: 0.5 * 200 - 16 = 84 and 0.5
    // * 100 - 16 = 34. On a 400 by 400 screen the element covers 184 to 216 both ways, so the same
    // point (100, 50) misses.
    centred.viewportPosition = {0.5f, 0.5f};
    EXPECT_EQ(centred.screenRect(200, 100), (Rect{84, 34, 32, 32}));
    EXPECT_TRUE(centred.hitTest({100, 50}, 200, 100));
    EXPECT_FALSE(centred.hitTest({100, 50}, 400, 400));
}

class ScreenTextureDrawTest : public GuiFixture {};

TEST_F(ScreenTextureDrawTest, DrawnAboveTheGuiWithATopLeftRect) {
    frame(idle(), 100, 100);
    // The matrix and the black colour are set to show that they have no effect on the element,
    // which brings its own colour.
    gui.setMatrix(glm::scale(Mat4(1.0f), Vec3(2.0f)));
    gui.setColor(Color::black);
    ScreenTexture button = screenElement("fire", {10, 20, 30, 40});
    button.color = {1, 1, 1, 0.5f};
    gui.drawScreenTexture(button);
    // Called after the element but rendered before it, because the element's layer comes last in
    // render order.
    gui.label({0, 0, 10, 10}, "after");

    const std::vector<DrawCommand> drawn = gui.drawList().inRenderOrder();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "after");
    EXPECT_EQ(drawn[1].kind, DrawKind::screenTexture);
    // The top edge measured from the top is 100 - 20 - 40 = 40, the screen height less the inset's
    // y and height.
    EXPECT_EQ(drawn[1].rect, (Rect{10, 40, 30, 40}));
    EXPECT_EQ(drawn[1].color, (Color{1, 1, 1, 0.5f}));
}

// Each element lacks just one thing, so both conditions are tested separately.
TEST_F(ScreenTextureDrawTest, HiddenOrTexturelessElementsAreNotDrawn) {
    frame(idle());
    ScreenTexture hidden = screenElement("fire", {0, 0, 8, 8});
    hidden.enabled = false;
    ScreenTexture textureless = screenElement("fire", {0, 0, 8, 8});
    textureless.texture = nullptr;
    gui.drawScreenTexture(hidden);
    gui.drawScreenTexture(textureless);
    EXPECT_TRUE(gui.drawList().empty());
}

}  // namespace
}  // namespace tl::testing

// What labels, boxes, buttons and textures record in the draw list.
#include "platform/gui/gui_fixture.hpp"

namespace tl::testing {
namespace {

// Opens a frame before each test, so the bodies can draw at once, and fills a style with
// distinctive values that show up in the recorded commands.
class GuiDrawTest : public GuiFixture {
protected:
    void SetUp() override {
        frame(idle());
        style.normalBackground = makeTexture("panel", 64, 32);
        style.fontSize = 24;
        style.textColor = {1.0f, 0.5f, 0.25f, 1.0f};
        style.alignment = TextAnchor::middleRight;
        style.wordWrap = true;
        // Four different widths, so that swapped sides would fail the comparison.
        style.border = {4, 5, 6, 7};
        style.name = "countstyle";
    }

    GuiStyle style;
};

TEST_F(GuiDrawTest, StyledElementsCarryRectTextAndStyle) {
    struct Case {
        DrawKind kind;
        // A plain function pointer is enough because the lambdas capture nothing; it lets one
        // table drive three different Gui methods.
        void (*draw)(Gui&, const Rect&, const GuiStyle&);
    };
    const Case cases[] = {
        {DrawKind::label, [](Gui& g, const Rect& r, const GuiStyle& s) { g.label(r, "12", s); }},
        {DrawKind::box, [](Gui& g, const Rect& r, const GuiStyle& s) { g.box(r, "12", s); }},
        {DrawKind::button, [](Gui& g, const Rect& r, const GuiStyle& s) { g.button(r, "12", s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.kind));
        // Starts an empty list for each kind. Without it the second case would find two commands
        // and fail the size check.
        frame(idle());
        c.draw(gui, {170, 25, 50, 60}, style);
        ASSERT_EQ(gui.drawList().gui.size(), 1u);
        const DrawCommand& drawn = gui.drawList().gui[0];
        EXPECT_EQ(drawn.kind, c.kind);
        EXPECT_EQ(drawn.rect, (Rect{170, 25, 50, 60}));
        EXPECT_EQ(drawn.text, "12");
        EXPECT_EQ(drawn.texture, style.normalBackground);
        EXPECT_EQ(drawn.textColor, style.textColor);
        EXPECT_EQ(drawn.fontSize, 24);
        EXPECT_EQ(drawn.alignment, TextAnchor::middleRight);
        EXPECT_TRUE(drawn.wordWrap);
        EXPECT_EQ(drawn.border, (Borders{4, 5, 6, 7}));
        EXPECT_EQ(drawn.styleName, "countstyle");
    }
}

TEST_F(GuiDrawTest, CallsWithoutAStyleUseTheSkin) {
    // Only the label's skin style is changed, and before anything is drawn, so the 18 checked
    // below has to come from the skin at the time of the call.
    gui.skin().label.fontSize = 18;
    gui.button({0, 0, 10, 10}, "go");
    gui.label({0, 0, 10, 10}, "hint");
    gui.box({0, 0, 10, 10}, "panel");
    const DrawList& list = gui.drawList();
    ASSERT_EQ(list.gui.size(), 3u);
    EXPECT_EQ(list.gui[0].styleName, "button");
    EXPECT_EQ(list.gui[0].alignment, TextAnchor::middleCenter);
    EXPECT_EQ(list.gui[1].styleName, "label");
    EXPECT_EQ(list.gui[1].fontSize, 18);
    EXPECT_EQ(list.gui[2].styleName, "box");
}

TEST_F(GuiDrawTest, GuiColourTintsPicturesAndMultipliesIntoTextColour) {
    gui.setColor({1.0f, 1.0f, 1.0f, 0.8f});
    gui.label({0, 0, 10, 10}, "faded", style);
    gui.drawTexture({0, 0, 10, 10}, makeTexture("crosshair", 32, 32));
    // The GUI colour stays in force until it is set again. White multiplies by one, so "plain"
    // gets its style's text colour unchanged.
    gui.setColor(Color::white);
    gui.label({0, 0, 10, 10}, "plain", style);

    // Held by value, so the checks below don't depend on how long the lookup's result lives.
    const DrawCommand faded = gui.drawList().findText("faded").at(0);
    EXPECT_EQ(faded.color, (Color{1.0f, 1.0f, 1.0f, 0.8f}));
    // Channel by channel: {1, 0.5, 0.25, 1} times {1, 1, 1, 0.8} gives {1, 0.5, 0.25, 0.8}. The
    // tint in `color` is the GUI colour itself.
    EXPECT_EQ(faded.textColor, (Color{1.0f, 0.5f, 0.25f, 0.8f}));
    EXPECT_EQ(gui.drawList().findTexture("crosshair").at(0).color, (Color{1.0f, 1.0f, 1.0f, 0.8f}));
    EXPECT_EQ(gui.drawList().findText("plain").at(0).textColor, style.textColor);
}

TEST_F(GuiDrawTest, TextureRecordsRectAndScaleMode) {
    const TextureRef picture = makeTexture("Startbg", 980, 680);
    // No scale mode is passed here, which records stretchToFill.
    gui.drawTexture({20, 20, 980, 680}, picture);
    gui.drawTexture({0, 0, 100, 100}, picture, ScaleMode::scaleToFit);
    const DrawList& list = gui.drawList();
    ASSERT_EQ(list.gui.size(), 2u);
    EXPECT_EQ(list.gui[0].kind, DrawKind::texture);
    EXPECT_EQ(list.gui[0].rect, (Rect{20, 20, 980, 680}));
    EXPECT_EQ(list.gui[0].texture, picture);
    EXPECT_EQ(list.gui[0].scaleMode, ScaleMode::stretchToFill);
    EXPECT_EQ(list.gui[1].scaleMode, ScaleMode::scaleToFit);
}

// A round button's picture keeps its shape under a stretched design scale when its style or element asks for it.
TEST_F(GuiDrawTest, BackgroundsAndScreenElementsCarryTheirScaleMode) {
    GuiStyle round;
    round.normalBackground = makeTexture("ui/zoom", 180, 200);
    round.backgroundScale = ScaleMode::scaleToFit;
    gui.button({0, 0, 180, 200}, round);
    gui.box({0, 0, 10, 10}, style);
    ScreenTexture fire;
    fire.texture = makeTexture("ui/fire", 180, 180);
    fire.pixelInset = {10, 10, 225, 169};
    fire.scaleMode = ScaleMode::scaleToFit;
    gui.drawScreenTexture(fire);
    // Changing the same element after it was drawn must not alter the first command, so the draw
    // has to record the mode as it was at the call.
    fire.scaleMode = ScaleMode::stretchToFill;
    gui.drawScreenTexture(fire);
    const DrawList& list = gui.drawList();
    ASSERT_EQ(list.gui.size(), 2u);
    EXPECT_EQ(list.gui[0].scaleMode, ScaleMode::scaleToFit);
    EXPECT_EQ(list.gui[1].scaleMode, ScaleMode::stretchToFill) << "a style stretches unless it asks otherwise";
    // Screen elements are recorded in a list of their own, which is why the GUI list above holds
    // just the button and the box.
    ASSERT_EQ(list.screen.size(), 2u);
    EXPECT_EQ(list.screen[0].scaleMode, ScaleMode::scaleToFit);
    EXPECT_EQ(list.screen[1].scaleMode, ScaleMode::stretchToFill);
}

TEST_F(GuiDrawTest, MissingTextureDrawsNothing) {
    gui.drawTexture({0, 0, 10, 10}, nullptr);
    // Not even a command without a texture is recorded, so whoever reads the list gets none from
    // this call.
    EXPECT_TRUE(gui.drawList().empty());
}

TEST_F(GuiDrawTest, DrawOrderIsCallOrderAcrossPasses) {
    gui.drawTexture({0, 0, 10, 10}, makeTexture("bg", 1, 1));
    gui.label({0, 0, 10, 10}, "first");
    // A new pass within the frame appends to the list; clearing it is left to `beginFrame`.
    gui.beginPass();
    gui.button({0, 0, 10, 10}, "second");
    const DrawList& list = gui.drawList();
    ASSERT_EQ(list.gui.size(), 3u);
    EXPECT_EQ(list.gui[0].kind, DrawKind::texture);
    EXPECT_EQ(list.gui[1].text, "first");
    EXPECT_EQ(list.gui[2].text, "second");
}

TEST_F(GuiDrawTest, NewFrameStartsAnEmptyListAndTakesTheScreenSize) {
    gui.label({0, 0, 10, 10}, "old");
    frame(idle(), 1280, 720);
    EXPECT_TRUE(gui.drawList().empty());
    EXPECT_EQ(gui.screenWidth(), 1280);
    EXPECT_EQ(gui.screenHeight(), 720);
}

TEST_F(GuiDrawTest, LookupsMatchExactlyOverBothLayers) {
    gui.label({0, 0, 10, 10}, "Upgrade your weapon \nfor better performance.", style);
    gui.label({0, 0, 10, 10}, "Upgrade", style);
    gui.drawScreenTexture(screenElement("fire", {0, 0, 8, 8}));
    // Both labels begin with "Upgrade", but only the second is exactly that, so a prefix or
    // substring match would return 2.
    EXPECT_EQ(gui.drawList().findText("Upgrade").size(), 1u);
    EXPECT_EQ(gui.drawList().findStyle("countstyle").size(), 2u);
    // This texture was drawn as a screen element, so finding it shows that the lookup covers that
    // layer as well as the GUI one.
    EXPECT_EQ(gui.drawList().findTexture("fire").size(), 1u);
    EXPECT_TRUE(gui.drawList().findTexture("missing").empty());
}

}  // namespace
}  // namespace tl::testing

// The GUI matrix: design-resolution scaling of drawing and hit tests, and saving and restoring it.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gui/gui_fixture.hpp"

namespace tl::testing {
namespace {

// Runs GUI calls under different matrices and checks that drawing and hit testing agree on where
// an element is. Rects are given in the caller's units, the current matrix maps them to screen
// pixels, and the pointer is given in screen pixels throughout. The matrix is state of the Gui
// that lasts until it is set again or a pass begins, so it must be set anew in each frame before
// the element is drawn.
constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 728;
// Twice the design size in both directions: 2048 / 1024 = 2 and 1456 / 728 = 2.
constexpr int kScreenWidth = 2048;
constexpr int kScreenHeight = 1456;
// Centred near the bottom of the design space.
constexpr Rect kStart{kDesignWidth / 2 - 100, kDesignHeight - 180, 200, 75};

// The design sizes are floats, so the divisions are not cut to whole numbers. Depth keeps a scale
// of 1.
Mat4 designScale() {
    return glm::scale(Mat4(1.0f), Vec3(kScreenWidth / kDesignWidth, kScreenHeight / kDesignHeight, 1.0f));
}

class GuiTransformTest : public GuiFixture {
protected:
    /// Presses and releases at `screenPoint` with the start button drawn in design units.
    bool tapStartAt(Vec2 screenPoint) {
        // Overwritten in each frame, so the returned value is that of the release frame, the one
        // in which a button can act.
        bool acted = false;
        for (const GuiPointer& pointer : {press(screenPoint), release(screenPoint)}) {
            frame(pointer, kScreenWidth, kScreenHeight);
            const Mat4 saved = gui.matrix();
            // beginPass() has just reset the matrix to identity, so the scale has to be set again
            // for the press and for the release.
            gui.setMatrix(designScale());
            acted = gui.button(kStart, "Start");
            gui.setMatrix(saved);
        }
        return acted;
    }
};

TEST_F(GuiTransformTest, DesignUnitButtonIsHitAtItsScaledScreenPlace) {
    struct Case {
        const char* name;
        Vec2 screenPoint;
        bool acts;
    };
    // The button is at (412, 548) with size 200 by 75 in design units, which scales to (824, 1096)
    // with size 400 by 150. It thus covers x from 824 up to 1224 and y from 1096 up to 1246, with
    // the upper limits excluded. The point (450, 560) would hit only if the matrix were ignored.
    const Case cases[] = {
        {"inside the scaled rect", {1000, 1150}, true},
        {"scaled top-left corner", {824, 1096}, true},
        {"just past the scaled right edge", {1224, 1150}, false},
        {"inside the unscaled rect only", {450, 560}, false},
        {"on the scaled bottom edge", {1000, 1246}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui = Gui{};
        EXPECT_EQ(tapStartAt(c.screenPoint), c.acts);
    }
}

TEST_F(GuiTransformTest, DrawListHoldsScaledScreenRects) {
    frame(idle(), kScreenWidth, kScreenHeight);
    gui.setMatrix(designScale());
    gui.button(kStart, "Start");
    gui.drawTexture({0, 0, kDesignWidth, kDesignHeight}, makeTexture("overlay", 64, 64));

    const DrawList& list = gui.drawList();
    ASSERT_EQ(list.gui.size(), 2u);
    EXPECT_EQ(list.gui[0].rect, (Rect{824, 1096, 400, 150}));
    // The command also keeps the scale of the matrix, since the rect alone no longer tells how
    // much it was enlarged.
    EXPECT_EQ(list.gui[0].scale, Vec2(2.0f, 2.0f));
    EXPECT_EQ(list.gui[1].rect, (Rect{0, 0, 2048, 1456}));
}

TEST_F(GuiTransformTest, RestoredMatrixDrawsUnscaledAgain) {
    frame(idle());
    const Mat4 saved = gui.matrix();
    EXPECT_EQ(saved, Mat4(1.0f));
    // Different factors for x and y reveal a swap: (10, 10, 20, 20) becomes (20, 30, 40, 60).
    gui.setMatrix(glm::scale(Mat4(1.0f), Vec3(2.0f, 3.0f, 1.0f)));
    gui.label({10, 10, 20, 20}, "scaled");
    gui.setMatrix(saved);
    gui.label({10, 10, 20, 20}, "plain");

    EXPECT_EQ(gui.drawList().findText("scaled").at(0).rect, (Rect{20, 30, 40, 60}));
    EXPECT_EQ(gui.drawList().findText("plain").at(0).rect, (Rect{10, 10, 20, 20}));
    EXPECT_EQ(gui.drawList().findText("plain").at(0).scale, Vec2(1.0f));
}

// Matrix and colour left behind by one pass must not leak into the next, even within the same
// frame.
TEST_F(GuiTransformTest, EachPassStartsFromIdentityAndWhite) {
    frame(idle());
    gui.setMatrix(glm::scale(Mat4(1.0f), Vec3(2.0f)));
    gui.setColor(Color::black);
    gui.beginPass();
    EXPECT_EQ(gui.matrix(), Mat4(1.0f));
    EXPECT_EQ(gui.color(), Color::white);
}

TEST_F(GuiTransformTest, TranslationMovesDrawingAndHitTestTogether) {
    const Mat4 shift = glm::translate(Mat4(1.0f), Vec3(50.0f, 20.0f, 0.0f));
    const Rect rect{0, 0, 10, 10};
    // The point (55, 25) lies in the shifted rect, which covers x 50 to 60 and y 20 to 30, but
    // outside the unshifted one, which ends at 10.
    frame(press({55, 25}));
    gui.setMatrix(shift);
    gui.button(rect, "B");
    EXPECT_EQ(gui.drawList().gui.at(0).rect, (Rect{50, 20, 10, 10}));
    frame(release({55, 25}));
    gui.setMatrix(shift);
    EXPECT_TRUE(gui.button(rect, "B"));
}

TEST_F(GuiTransformTest, RotationGivesTheBoundingBox) {
    frame(idle());
    // A quarter turn about z sends (x, y) to (-y, x). The box from (0, 0) to (10, 20) then covers
    // x from -20 to 0 and y from 0 to 10, so width and height trade places. The sine and cosine
    // are not exact in floats, hence the tolerance below.
    gui.setMatrix(glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0.0f, 0.0f, 1.0f)));
    gui.box({0, 0, 10, 20}, "turned");
    const Rect drawn = gui.drawList().gui.at(0).rect;
    EXPECT_NEAR(drawn.x, -20.0f, 1e-4f);
    EXPECT_NEAR(drawn.y, 0.0f, 1e-4f);
    EXPECT_NEAR(drawn.width, 20.0f, 1e-4f);
    EXPECT_NEAR(drawn.height, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace tl::testing

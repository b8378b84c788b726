// A design space scales rects from design units to the screen and always gives the matrix back.
#include <gtest/gtest.h>

#include "platform/gui/design_space.hpp"

namespace tl::testing {
namespace {

TEST(DesignSpace, ScalesDesignUnitsToTheScreenAndRestoresTheMatrix) {
    Gui gui;
    gui.beginFrame({}, 2048, 728);
    gui.beginPass();
    const Mat4 before = scaleMatrix({0.5f, 0.5f, 1.0f});
    gui.setMatrix(before);
    {
        const DesignSpace space(gui, 1024.0f, 728.0f);
        EXPECT_EQ(space.scale(), Vec3(2.0f, 1.0f, 1.0f));
        // A pure scale, not composed with what was there before.
        EXPECT_EQ(gui.matrix(), scaleMatrix({2.0f, 1.0f, 1.0f}));
        {
            const DesignSpace inner(gui, 1280.0f, 720.0f);
            EXPECT_NEAR(inner.scale().x, 1.6f, 1e-6f);
        }
        EXPECT_EQ(gui.matrix(), scaleMatrix({2.0f, 1.0f, 1.0f}));
    }
    EXPECT_EQ(gui.matrix(), before);
}

}  // namespace
}  // namespace tl::testing

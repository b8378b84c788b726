// Rect containment edges and mapping rects through the GUI matrix.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/gui/rect.hpp"

namespace tl {
namespace {

// Pins down the two rect operations the GUI builds on, containment and mapping through a matrix.
// Containment is half open, so rects that share an edge don't both claim a point on it. Mapping
// returns a rect with positive size even when the matrix mirrors it.
TEST(RectTest, ContainsTopLeftEdgesButNotBottomRight) {
    const Rect rect{10, 20, 30, 40};
    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true}, {{39.99f, 59.99f}, true}, {{40, 30}, false},
        {{20, 60}, false}, {{9.99f, 30}, false},     {{20, 19.99f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(rect.contains(c.point), c.inside);
    }
    // With a negative width the edges are at 10 and 5. The point at x 8 lies between them and is
    // still not contained.
    EXPECT_FALSE((Rect{10, 10, -5, 5}.contains({8, 12})));
}

TEST(RectTest, TransformScalesTranslatesAndNormalisesMirrors) {
    struct Case {
        const char* name;
        Mat4 matrix;
        Rect expected;
    };
    const Rect rect{10, 20, 30, 40};
    // In the combined case the scale acts on the points first: x is 10 * 2 + 5 = 25 and y is 20 *
    // 2 + 6 = 46. The mirror sends x 10 to 40 onto -40 to -10, and the result starts at the
    // smaller value, -40.
    const Case cases[] = {
        {"identity", Mat4(1.0f), rect},
        {"scale", glm::scale(Mat4(1.0f), Vec3(2.0f, 0.5f, 1.0f)), {20, 10, 60, 20}},
        {"translate then scale", glm::scale(glm::translate(Mat4(1.0f), Vec3(5, 6, 0)), Vec3(2, 2, 1)), {25, 46, 60, 80}},
        {"mirror in x", glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f)), {-40, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(transformRect(c.matrix, rect), c.expected);
    }
}

}  // namespace
}  // namespace tl

// Maps GUI rectangles through the GUI matrix into screen pixels.
#include "platform/gui/rect.hpp"

#include <algorithm>

namespace tl {

Rect transformRect(const Mat4& matrix, const Rect& rect) {
    const Vec2 corners[] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}};
    Vec2 lo(0.0f);
    Vec2 hi(0.0f);
    for (int i = 0; i < 4; ++i) {
        // The GUI matrix is affine, so w is ignored rather than divided by (it could be 0).
        const Vec4 p = matrix * Vec4(corners[i], 0.0f, 1.0f);
        const Vec2 q(p.x, p.y);
        lo = i == 0 ? q : glm::min(lo, q);
        hi = i == 0 ? q : glm::max(hi, q);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace tl

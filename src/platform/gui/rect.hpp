// Axis-aligned rectangles of the GUI and of the screen, and how the GUI matrix maps them.
#pragma once

#include "platform/math/math.hpp"

namespace tl {

/// x and y name the corner nearest the origin; which corner that is depends on
/// the space (GUI: top-left, y down; screen elements: bottom-left, y up).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    /// Half-open: the edges at x and y belong to the rect, those at xMax and
    /// yMax do not, so rects laid edge to edge never both claim a point. A rect
    /// with a negative size contains nothing.
    bool contains(Vec2 point) const {
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }

    bool operator==(const Rect&) const = default;
};

/// `rect` seen in a mirror down the middle of a space `spaceWidth` wide: the left-handed place of a button.
inline Rect mirroredAcross(const Rect& rect, float spaceWidth) {
    return {spaceWidth - rect.xMax(), rect.y, rect.width, rect.height};
}

/// The bounding box of `rect`'s corners after `matrix` (z = 0). Scale and
/// translation map exactly; a rotation gives the box around the turned rect.
Rect transformRect(const Mat4& matrix, const Rect& rect);

}  // namespace tl

// TouchScreenVal: drag and direction reading of a touch area.
#include "rig/touch_area.hpp"

#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"

namespace tl {

namespace {
// Filters touches by the area in touch pixels, flips them into GUI coordinates and measures them
// against an anchor. Both the drag and the direction readers go through `track` and share its two
// points, so a reading can change what the next one returns, even within one frame. `Draw` shows
// those same points.
constexpr float kMarkSize = 50.0f;
constexpr float kShortestDirection = 0.00001f;
}  // namespace

bool TouchScreenVal::inside(Vec2 p) const {
    return p.x >= AreaTouch.x && p.x <= AreaTouch.xMax() && p.y >= AreaTouch.y && p.y <= AreaTouch.yMax();
}

bool TouchScreenVal::OnTouchPress(const Input& input) const {
    for (const Touch& t : input.touches()) {
        // A moving finger does not count as a press, even inside the area.
        if ((t.phase == TouchPhase::began || t.phase == TouchPhase::stationary) && inside(t.position)) return true;
    }
    return false;
}

bool TouchScreenVal::track(Vec2 p, bool began, int screenHeight, bool fixdrag, Vec2& offset) {
    const Vec2 gui{p.x, static_cast<float>(screenHeight) - p.y};
    controllerPositionNext = gui;
    // Anchoring without an offset keeps a new touch from being measured against where the previous
    // drag ended.
    if (began) {
        controllerPositionTemp = gui;
        return false;
    }
    offset = controllerPositionNext - controllerPositionTemp;
    // The offset is taken before the anchor moves: with the anchor at 100 and the finger at 120 it
    // is 20, the anchor goes to 110, and a second call with the finger still there gives 10.
    if (fixdrag) controllerPositionTemp = glm::mix(controllerPositionTemp, controllerPositionNext, 0.5f);
    return true;
}

Vec2 TouchScreenVal::OnDragDirection(const Input& input, bool fixdrag) {
    return OnDragDirection(input.touches(), input.screenHeight(), fixdrag);
}

Vec2 TouchScreenVal::OnDragDirection(std::span<const Touch> touches, int screenHeight, bool fixdrag) {
    Vec2 result(0.0f);
    for (const Touch& t : touches) {
        if (!inside(t.position)) continue;
        Vec2 offset;
        // A touch that only anchors leaves an earlier touch's offset in `result`.
        if (track(t.position, t.phase == TouchPhase::began, screenHeight, fixdrag, offset)) result = offset;
    }
    return result;
}

Vec2 TouchScreenVal::OnTouchDirection(const Input& input, bool fixdrag) {
    Vec2 sum(0.0f);
    for (const Touch& t : input.touches()) {
        if (!inside(t.position)) continue;
        Vec2 offset;
        if (track(t.position, t.phase == TouchPhase::began, input.screenHeight(), fixdrag, offset)) {
            sum += Vec2(offset.x, -offset.y);
        }
    }
    const float length = glm::length(sum);
    // The cutoff avoids dividing by zero when no touch moved or when opposite drags cancel out.
    return length < kShortestDirection ? Vec2(0.0f) : sum / length;
}

void TouchScreenVal::Draw(Gui& gui, const TextureRef& circle, bool bg) const {
    // The area is kept in touch space; the GUI draws with a top-left origin.
    if (bg) {
        // The area's upper edge becomes the drawn top: on a screen 768 high, an area at y 200 with
        // height 200 is drawn from 368.
        gui.drawTexture(
            {AreaTouch.x, static_cast<float>(gui.screenHeight()) - AreaTouch.yMax(), AreaTouch.width, AreaTouch.height},
            circle);
    }
    const float half = kMarkSize / 2.0f;
    gui.drawTexture({controllerPositionNext.x - half, controllerPositionNext.y - half, kMarkSize, kMarkSize}, circle);
    gui.drawTexture({controllerPositionTemp.x - half, controllerPositionTemp.y - half, kMarkSize, kMarkSize}, circle);
}

}  // namespace tl

// TouchScreenVal: a touch area of the sniper rig: turns the touches inside one screen rectangle into a drag or a direction.
#pragma once

#include <span>

#include "platform/gui/rect.hpp"
#include "platform/gui/texture.hpp"
#include "platform/input/input.hpp"
#include "platform/math/math.hpp"

namespace tl {

class Gui;

/// A plain helper owned by the controls, not a component. Its two points
/// persist between calls, so a drag carries across frames.
class TouchScreenVal {
public:
    TouchScreenVal() = default;
    explicit TouchScreenVal(const Rect& position) : AreaTouch(position) {}

    /// Screen pixels, bottom-left origin, as touch positions come in. Every edge belongs to the area.
    Rect AreaTouch;
    /// Where the drag is anchored, GUI coordinates (top-left origin).
    Vec2 controllerPositionTemp{0.0f};
    /// Where the finger is now, GUI coordinates.
    Vec2 controllerPositionNext{0.0f};

    /// A touch inside the area that has just begun or is resting.
    bool OnTouchPress(const Input& input) const;

    /// This frame's drag in GUI coordinates (x right, y down), from the last
    /// qualifying touch. A touch that has just begun only anchors. With
    /// `fixdrag` the anchor trails the finger halfway each call, which gives a
    /// smoothed per-frame drag; without it the drag is the offset from where
    /// the finger went down, like a virtual joystick.
    Vec2 OnDragDirection(const Input& input, bool fixdrag);
    /// The same over a chosen few of this frame's touches, for an owner that lets only some fingers drag.
    Vec2 OnDragDirection(std::span<const Touch> touches, int screenHeight, bool fixdrag);

    /// Unit direction (y up) of the drags of every qualifying touch summed; (0, 0) when there is none.
    Vec2 OnTouchDirection(const Input& input, bool fixdrag);

    /// With `bg` the circle fills the area; then one 50 × 50 circle on the finger and one on the anchor.
    void Draw(Gui& gui, const TextureRef& circle, bool bg) const;

private:
    bool inside(Vec2 bottomLeftPixel) const;
    /// Follows one touch; returns its offset from the anchor, or nothing for a touch that just began.
    bool track(Vec2 bottomLeftPixel, bool began, int screenHeight, bool fixdrag, Vec2& offset);
};

}  // namespace tl

// HudPlate: a run HUD plate (a pill with its round icon at the left) kept at its picture's shape.
#pragma once

#include "platform/gui/rect.hpp"
#include "platform/math/math.hpp"

namespace tl {

/// Which edge of its slot a plate keeps where it is narrowed: the screen's nearer side.
enum class PlateSide { left, right };

/// The plate's slot in design units, narrowed (or lowered) so that on the screen it has the
/// slot's own aspect, as its picture does: the design space stretches unevenly to the screen,
/// and a plate filling its slot would draw its round icon as an oval. The figures written on
/// the plate follow it through `place`.
struct HudPlate {
    Rect slot;
    Rect plate;

    /// `inSlot`, laid out against the slot, carried onto the fitted plate.
    Rect place(const Rect& inSlot) const;
};

/// `scale` is the design space's (screen size / design size, per axis).
HudPlate fitPlate(const Rect& slot, const Vec3& scale, PlateSide side);

}  // namespace tl

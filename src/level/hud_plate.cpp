// HudPlate: narrowing a plate's slot to its picture's aspect on the screen.
#include "level/hud_plate.hpp"

namespace tl {

HudPlate fitPlate(const Rect& slot, const Vec3& scale, PlateSide side) {
    HudPlate fitted{slot, slot};
    if (scale.x <= 0.0f || scale.y <= 0.0f) return fitted;
    Rect& p = fitted.plate;
    if (scale.x > scale.y) {
        // A screen wider than the design: the plate gets narrower in design units.
        p.width = slot.width * scale.y / scale.x;
        if (side == PlateSide::right) p.x = slot.xMax() - p.width;
    } else {
        p.height = slot.height * scale.x / scale.y;
        p.y = slot.y + (slot.height - p.height) * 0.5f;
    }
    return fitted;
}

Rect HudPlate::place(const Rect& inSlot) const {
    const float kx = slot.width > 0.0f ? plate.width / slot.width : 1.0f;
    const float ky = slot.height > 0.0f ? plate.height / slot.height : 1.0f;
    return {plate.x + (inSlot.x - slot.x) * kx, plate.y + (inSlot.y - slot.y) * ky, inSlot.width * kx,
            inSlot.height * ky};
}

}  // namespace tl

// NightVisionSwitch: the hint and the button that switch both effects together.
#include "level/night_vision_switch.hpp"

#include "core/match_state.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/settings/settings.hpp"
#include "rig/night_vision.hpp"

namespace tl {

void NightVisionSwitch::nightVisionControl(bool night, bool withHint, const Rect& button) {
    const DesignSpace space(gui(), originalWidth, originalHeight);
    scale = space.scale();
    shownButton = {};
    if (GUI_ControllerState::gameover || !night) return;
    Gui& g = gui();
    const float W = originalWidth;
    // Left-handed, the goggles follow the fire button to the left edge, above it as on the right.
    const bool leftHanded = context().service<Settings>().values().leftHanded;
    const auto place = [&](const Rect& r) { return leftHanded ? mirroredAcross(r, W) : r; };
    if (withHint && !nightmode) {
        g.label(place({W - 160.0f, 300.0f, 150.0f, 100.0f}), "equip nightvision goggles", textstyle);
    }
    const Rect at = place(button);
    shownButton = {at.x * scale.x, at.y * scale.y, at.width * scale.x, at.height * scale.y};
    if (!g.button(at, nightstyle)) return;
    nightmode = !nightmode;
    for (NightVision* effect : {nightvision.get(), nightvision1.get()}) {
        if (effect) effect->setEnabled(nightmode);
    }
}

void NightVisionSwitch::remapReferences(const CloneMap& map) {
    map.remap(nightvision);
    map.remap(nightvision1);
}

}  // namespace tl

// The night-vision button's picture and hint style, and the rig's two effects it switches.
#include "scenes/night_goggles.hpp"

#include "level/night_vision_switch.hpp"
#include "platform/gui/texture.hpp"
#include "rig/night_vision.hpp"
#include "scenes/player_rig.hpp"

namespace tl {

void dressNightGoggles(NightVisionSwitch& setup, const PlayerRig& rig) {
    const Rect button = NightVisionSwitch::buttonRect(setup.originalWidth);
    setup.nightstyle.name = "nightstyle";
    setup.nightstyle.normalBackground =
        makeTexture("ui/nightvision", static_cast<int>(button.width), static_cast<int>(button.height));
    setup.nightstyle.activeBackground = pressedTexture(setup.nightstyle.normalBackground);
    setup.nightstyle.alignment = TextAnchor::middleCenter;
    // Round goggles stay round on a wide screen, where the HUD's design space stretches.
    setup.nightstyle.backgroundScale = ScaleMode::scaleToFit;

    setup.textstyle.name = "textstyle";
    setup.textstyle.fontSize = 16;
    // The hint's box starts under the button's lower part; its words sit at the box's foot, clear of it.
    setup.textstyle.alignment = TextAnchor::lowerCenter;
    setup.textstyle.wordWrap = true;

    setup.nightvision = rig.nightVision;
    setup.nightvision1 = rig.gunNightVision;
}

}  // namespace tl

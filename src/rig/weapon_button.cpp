// Buttons: button looks and the "Shoot"/"Zoom" requests.
#include "rig/weapon_button.hpp"

#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"
#include "rig/weapon_holder.hpp"

namespace tl {

// Tests each touch, every frame, against the button's picture and sends a touch lying on it to the
// weapon holder as the request chosen by the button's name. The holder is looked up once, at the
// start; without one the looks still change but nothing is sent.
void Buttons::onStart() { action = object().getComponent<GunHanddle>(); }

// An entry past the end keeps the current picture, so a button with fewer than two textures can
// still be pressed.
void Buttons::showLook(size_t entry) {
    if (entry < btn_Textures.size()) btn_GUITexture.texture = btn_Textures[entry];
}

void Buttons::onUpdate() {
    const Input& in = input();
    for (const Touch& t : in.touches()) {
        const bool inside = btn_GUITexture.hitTest(t.position, in.screenWidth(), in.screenHeight());
        if (t.phase == TouchPhase::began && inside) showLook(1);
        if (t.phase == TouchPhase::ended) showLook(0);
        if (!inside) continue;
        GunHanddle* holder = action.get();
        if (!holder) continue;
        if (btn_Name == "Fire") {
            holder->Shoot();
        } else if (btn_Name == "Zoom") {
            holder->Zoom();
        }
    }
}

void Buttons::onGui() {
    if (drawnFrame_ == time().frameCount) return;
    drawnFrame_ = time().frameCount;
    gui().drawScreenTexture(btn_GUITexture);
}

void Buttons::remapReferences(const CloneMap& map) { map.remap(action); }

}  // namespace tl

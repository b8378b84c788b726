// GamepadControls: the controller's sticks and triggers onto the look controller and the weapon holder.
#include "rig/gamepad_controls.hpp"

#include <cmath>

#include "core/match_state.hpp"
#include "core/pref_keys.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/scene_object.hpp"
#include "rig/look_controller.hpp"
#include "rig/weapon_holder.hpp"

namespace tl {

namespace {
using Match = GUI_ControllerState;
}  // namespace

void GamepadControls::onStart() {
    if (!FPSmotor) FPSmotor = object().getComponent<FPSController>();
    if (!gunHanddle) gunHanddle = object().getComponent<GunHanddle>();
}

Vec2 GamepadControls::stickLook(Vec2 stick) const {
    const float travel = glm::length(stick);
    if (travel <= deadZone) return Vec2(0.0f);
    const float scaled = std::min(1.0f, (travel - deadZone) / (1.0f - deadZone));
    return stick / travel * scaled;
}

void GamepadControls::onUpdate() {
    const GamepadState& pad = input().gamepad();
    if (!pad.connected) {
        zoomHeld_ = false;
        return;
    }
    // The zoom trigger acts once a pull, like a press of the zoom button, so holding it does not race through the steps.
    const bool zoomPulled = pad.leftTrigger >= triggerPull;
    const bool zoomPress = zoomPulled && !zoomHeld_;
    zoomHeld_ = zoomPulled;
    if (Match::gameover) return;

    if (FPSController* look = FPSmotor.get()) {
        const Vec2 turn = stickLook(pad.rightStick) + stickLook(pad.leftStick);
        look->mouseDirection += turn * stickDrag;
    }
    const bool live = !Match::missionfailed && !Match::missionsuccess && !Match::pause;
    if (pad.rightTrigger >= triggerPull && live) {
        if (GunHanddle* holder = gunHanddle.get()) holder->Shoot();
        FPSInputControllerState::firestatus = true;
        prefs().setInt(keys::shoot, keys::kOn);
    }
    if (zoomPress) {
        if (GunHanddle* holder = gunHanddle.get()) holder->ZoomCycle();
        prefs().setInt(keys::zoom, keys::kOn);
    }
}

void GamepadControls::remapReferences(const CloneMap& map) {
    map.remap(gunHanddle);
    map.remap(FPSmotor);
}

}  // namespace tl

// SdlGamepads: hot-plug and the merged axes of every open controller.
#include "platform/backend/desktop/sdl_gamepads.hpp"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// Keeps a list of open controllers and reads them as one pad. open() starts SDL's subsystem and
// adds what is plugged in, handle() then follows device events, and state() reads the axes of each
// open pad afresh. started_ makes a second open() or close() harmless and has handle() leave
// events alone while the subsystem is down. Raw axes run from -32768 to 32767, so the clamp trims
// the lowest value, which would fall just below -1.
float axisOf(SDL_GameController* pad, SDL_GameControllerAxis which) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, which)) / 32767.0f, -1.0f, 1.0f);
}

// The value pushed furthest from rest.
float furthest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

bool SdlGamepads::open() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    started_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) add(i);
    return true;
}

void SdlGamepads::close() {
    // Pads close first, while the subsystem that owns them still runs.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void SdlGamepads::add(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // A device SDL reports both at start and as added is opened once.
    if (std::find(pads_.begin(), pads_.end(), pad) != pads_.end()) {
        // Opening an open device returns the same pointer with one more reference; this gives that
        // reference back.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_.push_back(pad);
}

void SdlGamepads::remove(SDL_JoystickID instance) {
    std::erase_if(pads_, [instance](SDL_GameController* pad) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instance) return false;
        SDL_GameControllerClose(pad);
        return true;
    });
}

bool SdlGamepads::handle(const SDL_Event& event) {
    if (!started_) return false;
    switch (event.type) {
        // SDL puts a device index in this field for an added pad but an instance id for a removed
        // one, hence the different parameters of add() and remove().
        case SDL_CONTROLLERDEVICEADDED: add(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: remove(event.cdevice.which); return true;
        default: return false;
    }
}

GamepadState SdlGamepads::state() const {
    GamepadState merged;
    for (SDL_GameController* pad : pads_) {
        merged.connected = true;
        // Sticks at -0.8 and 0.3 merge to -0.8; on a tie the earlier pad's value stays.
        merged.leftStick.x = furthest(merged.leftStick.x, axisOf(pad, SDL_CONTROLLER_AXIS_LEFTX));
        merged.leftStick.y = furthest(merged.leftStick.y, axisOf(pad, SDL_CONTROLLER_AXIS_LEFTY));
        merged.rightStick.x = furthest(merged.rightStick.x, axisOf(pad, SDL_CONTROLLER_AXIS_RIGHTX));
        merged.rightStick.y = furthest(merged.rightStick.y, axisOf(pad, SDL_CONTROLLER_AXIS_RIGHTY));
        merged.leftTrigger = std::max(merged.leftTrigger, std::max(0.0f, axisOf(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
        merged.rightTrigger = std::max(merged.rightTrigger, std::max(0.0f, axisOf(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    }
    return merged;
}

}  // namespace tl

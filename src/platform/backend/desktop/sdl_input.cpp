// Mouse, touch and keyboard events turned into the engine's pointer and key events.
#include "platform/backend/desktop/sdl_input.hpp"

#include <algorithm>

#include "platform/backend/desktop/sdl_window.hpp"

namespace tl {

namespace {

// Finger slots hold this while free.
constexpr SDL_FingerID kFreeSlot = -1;

// SDL reports the mouse in window units, which differ from drawable pixels on a high-density
// display: at a scale of 2, x 100 becomes 200.
Vec2 mousePixels(int x, int y, const SdlWindow& window) {
    return {static_cast<float>(x) * window.pixelScaleX(), static_cast<float>(y) * window.pixelScaleY()};
}

// Finger positions come as fractions of the window, so 0.5 across a drawable 1024 wide gives 512.
Vec2 fingerPixels(const SDL_TouchFingerEvent& finger, const SdlWindow& window) {
    return {finger.x * static_cast<float>(window.drawableWidth()), finger.y * static_cast<float>(window.drawableHeight())};
}

// Returns false for a key the game does not use and leaves `key` as it was.
bool gameKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Key::escape; return true;
        case SDLK_f: key = Key::f; return true;
        case SDLK_F11: key = Key::f11; return true;
        case SDLK_SPACE: key = Key::space; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::enter; return true;
        // A replay's steering: pause and step, speed, the free camera.
        case SDLK_LEFT: key = Key::left; return true;
        case SDLK_RIGHT: key = Key::right; return true;
        case SDLK_UP: key = Key::up; return true;
        case SDLK_DOWN: key = Key::down; return true;
        case SDLK_c: key = Key::c; return true;
        default: return false;
    }
}

}  // namespace

// Maps SDL's finger id to a small pointer number: the slot the finger already holds, else the
// first free one, else a new one at the end. Numbers start just above the mouse's. With two
// fingers down in slots 0 and 1, lifting the first leaves the second at kMousePointer + 2, and the
// next finger to land takes kMousePointer + 1.
int SdlInput::fingerPointer(SDL_FingerID finger) {
    auto found = std::find(fingers_.begin(), fingers_.end(), finger);
    if (found == fingers_.end()) found = std::find(fingers_.begin(), fingers_.end(), kFreeSlot);
    if (found == fingers_.end()) found = fingers_.insert(fingers_.end(), kFreeSlot);
    *found = finger;
    return kMousePointer + 1 + static_cast<int>(found - fingers_.begin());
}

// The slot is marked free, not erased, since erasing would shift the numbers of the fingers still
// down.
void SdlInput::releaseFinger(SDL_FingerID finger) {
    std::replace(fingers_.begin(), fingers_.end(), finger, kFreeSlot);
}

// Pointer and key events go straight into `input`, while anything that changes the window or ends
// the run goes back as a request, because the window is read-only here. mouseHeld_ ties the mouse
// events together: moves and releases count only between a left press and its end.
WindowRequest SdlInput::handle(const SDL_Event& event, const SdlWindow& window, Input& input) {
    switch (event.type) {
        case SDL_QUIT: return WindowRequest::quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
                return WindowRequest::resized;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                input.focusLost();
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseHeld_) {
                // A button released outside the window never reports; end the touch here.
                mouseHeld_ = false;
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                input.pointerUp(kMousePointer, mousePixels(x, y, window));
            }
            return WindowRequest::none;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as a made-up mouse; without this check, here and in the two
            // cases below, a finger would act as two pointers.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = true;
            input.pointerDown(kMousePointer, mousePixels(event.button.x, event.button.y, window));
            break;
        case SDL_MOUSEMOTION:
            // Moving the mouse with no button held is not a touch, so it is not passed on.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            input.pointerMove(kMousePointer, mousePixels(event.motion.x, event.motion.y, window));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release that arrives after lost focus has already ended the touch finds mouseHeld_
            // false, so the pointer does not go up twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            input.pointerUp(kMousePointer, mousePixels(event.button.x, event.button.y, window));
            break;
        case SDL_FINGERDOWN:
            input.pointerDown(fingerPointer(event.tfinger.fingerId), fingerPixels(event.tfinger, window));
            break;
        case SDL_FINGERMOTION:
            input.pointerMove(fingerPointer(event.tfinger.fingerId), fingerPixels(event.tfinger, window));
            break;
        case SDL_FINGERUP:
            input.pointerUp(fingerPointer(event.tfinger.fingerId), fingerPixels(event.tfinger, window));
            // Freed only after pointerUp() has its number; freed earlier, the lookup would claim a
            // slot again, perhaps a different one, and keep it.
            releaseFinger(event.tfinger.fingerId);
            break;
        case SDL_KEYDOWN: {
            // A held key makes SDL repeat the event; dropping repeats keeps a held F11 from
            // flipping fullscreen over and over.
            if (event.key.repeat) break;
            Key key{};
            if (!gameKey(event.key.keysym.sym, key)) break;
            input.keyDown(key);
            // F11 reaches the game as a key as well as the caller as a request.
            if (key == Key::f11) return WindowRequest::toggleFullscreen;
            break;
        }
        default: break;
    }
    return WindowRequest::none;
}

}  // namespace tl

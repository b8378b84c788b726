// The game controllers through SDL's game-controller API: opened as they are plugged in, merged into one state.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/input/input.hpp"

namespace tl {

/// Every controller SDL recognises counts; with several, each stick and trigger reads the one
/// pushed furthest, so either player's pad works and neither cancels the other.
class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads() { close(); }
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    /// Starts SDL's controller subsystem and opens the controllers already plugged in; false
    /// (and the game plays on without them) when the subsystem does not start.
    bool open();
    void close();

    /// Takes a device event (plugged in, pulled out); false for any other event.
    bool handle(const SDL_Event& event);
    /// The merged state of every open controller, as it stands now.
    GamepadState state() const;
    int count() const { return static_cast<int>(pads_.size()); }

private:
    void add(int deviceIndex);
    void remove(SDL_JoystickID instance);

    std::vector<SDL_GameController*> pads_;
    bool started_ = false;
};

}  // namespace tl

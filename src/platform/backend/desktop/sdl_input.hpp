// SDL events to the engine's input: the mouse and every finger become touches, keys become game keys.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/input/input.hpp"

namespace tl {

class SdlWindow;

/// What an event asks of the window loop besides input.
enum class WindowRequest { none, quit, toggleFullscreen, resized };

class SdlInput {
public:
    /// Feeds one event into `input` (positions in drawable pixels, top-left origin).
    WindowRequest handle(const SDL_Event& event, const SdlWindow& window, Input& input);

    /// The pointer id the mouse uses; fingers take the ids after it.
    static constexpr int kMousePointer = 0;

private:
    int fingerPointer(SDL_FingerID finger);
    void releaseFinger(SDL_FingerID finger);

    /// SDL's finger ids are large and arbitrary; the game sees small ids reused as fingers lift.
    std::vector<SDL_FingerID> fingers_;
    bool mouseHeld_ = false;
};

}  // namespace tl

// The browser's touch, mouse and key events (html5.h) queued as they arrive and fed to the engine's input once a frame.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/web/finger_slots.hpp"
#include "platform/input/input.hpp"
#include "platform/math/math.hpp"

namespace tl {

/// Positions are in canvas pixels from the top-left: the page's CSS pixels times the
/// canvas's scale, so a touch lands where it is drawn whatever the device's pixel ratio.
/// Every finger keeps its own pointer id while it is down; ids are reused as fingers lift.
class Html5Input {
public:
    /// Starts listening on the canvas named by the CSS selector `canvas`; stop() ends it.
    void listen(const std::string& canvas);
    void stop();

    /// Hands what was queued since the last call to `input`.
    void drain(Input& input);

    /// The pointer id the mouse uses; fingers take the ids after it.
    static constexpr int kMousePointer = 0;

    enum class Kind { down, move, up, key };
    struct Event {
        Kind kind;
        int pointer;
        Vec2 position;
        Key key;
    };
    /// For the event handlers: one finger (by the browser's identifier) or the mouse, in CSS pixels.
    void finger(Kind kind, long identifier, double cssX, double cssY);
    void mouse(Kind kind, double cssX, double cssY);
    void key(Key key);

private:
    /// Sets every touch, mouse and key callback on the canvas and the window, or clears them.
    void bindCallbacks(bool on);
    Vec2 toCanvas(double cssX, double cssY) const;

    std::string canvas_;
    bool listening_ = false;
    std::vector<Event> queue_;
    FingerSlots fingers_{kMousePointer + 1};
    bool mouseHeld_ = false;
};

}  // namespace tl

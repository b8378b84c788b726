// Touch and key input: backends queue raw pointer and key events, the frame turns them into touches.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/math/math.hpp"

namespace tl {

enum class TouchPhase { began, moved, stationary, ended, canceled };

/// One finger on the screen. Positions are pixels with the origin at the
/// bottom-left corner of the screen.
struct Touch {
    int id = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::began;
};

/// The arrows and c steer a replay's player on the desktop; the game reads escape and f.
enum class Key { escape, f, f11, space, enter, left, right, up, down, c, count };

/// The pointer as the immediate-mode GUI sees it: top-left origin, like GUI rectangles.
struct GuiPointer {
    Vec2 position{-1.0f};
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    int id = -1;            // the finger, for a GUI that follows several
};

/// One event as a backend or script queued it, positions top-left as they came in: what a replay records.
struct InputEvent {
    enum class Kind { down, move, up, key };
    Kind kind = Kind::down;
    int pointer = 0;
    Vec2 topLeft{0.0f};
    Key key = Key::escape;
};

/// The game controllers plugged in, merged into one: sticks and triggers as the platform reports
/// them, axes from -1 to 1 (right and down positive), triggers from 0 to 1.
struct GamepadState {
    bool connected = false;
    Vec2 leftStick{0.0f};
    Vec2 rightStick{0.0f};
    float leftTrigger = 0.0f;
    float rightTrigger = 0.0f;

    bool operator==(const GamepadState&) const = default;
};

class Input {
public:
    // Backend side. Positions come in with a top-left origin, as windows report them.
    void pointerDown(int id, Vec2 topLeftPixels);
    void pointerMove(int id, Vec2 topLeftPixels);
    void pointerUp(int id, Vec2 topLeftPixels);
    void keyDown(Key key);
    /// The window went to the background (another window took the keyboard, or it was minimised).
    void focusLost() { pendingFocusLost_ = true; }
    /// Where the controllers stand now; the game sees it from the next frame.
    void setGamepad(const GamepadState& state) { pendingGamepad_ = state; }
    void setScreenSize(int width, int height);
    /// Queues `event` as the call of its kind would.
    void queue(const InputEvent& event);
    /// Sees every event as it is queued, before any frame takes it (the replay recorder); empty removes it.
    void setEventTap(std::function<void(const InputEvent&)> tap) { tap_ = std::move(tap); }

    /// Applies the queued events for this frame. Each pointer changes its
    /// began/ended state at most once a frame, so a press and release queued
    /// together still show up as two frames, as on a real screen.
    void beginFrame();

    // Game side.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyPressed(Key key) const { return keysThisFrame_[static_cast<int>(key)]; }
    /// The window lost the player's attention this frame: a running hunt pauses.
    bool lostFocus() const { return lostFocus_; }
    /// The controllers as they stood when the frame began; not connected on a platform without them.
    const GamepadState& gamepad() const { return gamepad_; }
    /// The first finger down, as a single-pointer GUI sees it.
    const GuiPointer& guiPointer() const { return guiPointer_; }
    /// Every finger down, or lifted this frame, in the order they went down: a press on a
    /// button by any of them acts on that button.
    const std::vector<GuiPointer>& guiPointers() const { return guiPointers_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    /// Forgets every touch and queued event (used when a scene is torn down in tests).
    void clear();

private:
    enum class EventKind { down, move, up };
    struct PointerEvent {
        EventKind kind;
        int id;
        Vec2 topLeft;
    };

    Vec2 toBottomLeft(Vec2 topLeft) const;
    void applyPointerEvents();

    std::function<void(const InputEvent&)> tap_;
    std::deque<PointerEvent> pending_;
    std::vector<Touch> touches_;
    std::vector<Key> pendingKeys_;
    bool keysThisFrame_[static_cast<int>(Key::count)] = {};
    GuiPointer guiPointer_;
    int guiPointerId_ = -1;
    std::vector<GuiPointer> guiPointers_;
    bool pendingFocusLost_ = false;
    bool lostFocus_ = false;
    GamepadState pendingGamepad_;
    GamepadState gamepad_;
    int screenWidth_ = 1024;
    int screenHeight_ = 768;
};

}  // namespace tl

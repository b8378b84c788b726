// Turns queued pointer events into per-frame touches with phases.
#include "platform/input/input.hpp"

#include <algorithm>

namespace tl {

// Queues pointer and key events as they arrive and turns them into per-frame state once per
// beginFrame. Each queuing call hands the event to the tap, if one is set, before storing it, and
// the game sees no change until the next beginFrame. That call first ages the previous frame's
// state, then applies the queue in order and keeps back what must wait a frame. Touches store
// bottom-left positions, while the GUI pointers keep the top-left ones.
void Input::pointerDown(int id, Vec2 topLeftPixels) {
    if (tap_) tap_({InputEvent::Kind::down, id, topLeftPixels});
    pending_.push_back({EventKind::down, id, topLeftPixels});
}
void Input::pointerMove(int id, Vec2 topLeftPixels) {
    if (tap_) tap_({InputEvent::Kind::move, id, topLeftPixels});
    pending_.push_back({EventKind::move, id, topLeftPixels});
}
void Input::pointerUp(int id, Vec2 topLeftPixels) {
    if (tap_) tap_({InputEvent::Kind::up, id, topLeftPixels});
    pending_.push_back({EventKind::up, id, topLeftPixels});
}
void Input::keyDown(Key key) {
    if (tap_) tap_({InputEvent::Kind::key, 0, Vec2(0.0f), key});
    pendingKeys_.push_back(key);
}

// Goes through the public calls, so a queued event reaches the tap as well.
void Input::queue(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::down: pointerDown(event.pointer, event.topLeft); break;
        case InputEvent::Kind::move: pointerMove(event.pointer, event.topLeft); break;
        case InputEvent::Kind::up: pointerUp(event.pointer, event.topLeft); break;
        case InputEvent::Kind::key: keyDown(event.key); break;
    }
}

// Events are converted when applied, not when queued, so a new height also affects those still
// waiting.
void Input::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// With a height of 768, a y of 100 from the top becomes 668 from the bottom.
Vec2 Input::toBottomLeft(Vec2 topLeft) const {
    return {topLeft.x, static_cast<float>(screenHeight_) - topLeft.y};
}

void Input::beginFrame() {
    std::fill(std::begin(keysThisFrame_), std::end(keysThisFrame_), false);
    for (Key key : pendingKeys_) keysThisFrame_[static_cast<int>(key)] = true;
    pendingKeys_.clear();
    // Focus loss is handed over and reset, so it reports for one frame; the gamepad state is
    // copied and stays until replaced.
    lostFocus_ = pendingFocusLost_;
    pendingFocusLost_ = false;
    gamepad_ = pendingGamepad_;

    // Touches that ended last frame leave; the rest stand still unless moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled;
    });
    // Must follow the removal above, or ended touches would turn stationary and live on.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    guiPointer_.pressed = false;
    guiPointer_.released = false;
    // A finger let go last frame has been seen once as released and goes now. Those left are held,
    // so only `pressed` needs resetting.
    std::erase_if(guiPointers_, [](const GuiPointer& p) { return !p.held; });
    for (GuiPointer& p : guiPointers_) p.pressed = false;
    applyPointerEvents();
}

void Input::applyPointerEvents() {
    std::vector<int> changedThisFrame;
    std::deque<PointerEvent> deferred;
    while (!pending_.empty()) {
        PointerEvent event = pending_.front();
        pending_.pop_front();
        const bool alreadyChanged =
            std::find(changedThisFrame.begin(), changedThisFrame.end(), event.id) != changedThisFrame.end();
        // Once a pointer went down or up this frame, its later events wait for the next frame.
        const bool blocked = std::any_of(deferred.begin(), deferred.end(),
                                         [&](const PointerEvent& e) { return e.id == event.id; });
        // If down, up and move of one finger arrive together, the down applies, the up waits, and
        // the move waits behind it to keep their order. A move directly after the down still
        // applies at once.
        if (blocked || (alreadyChanged && event.kind != EventKind::move)) {
            deferred.push_back(event);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == event.id; });
        auto finger = std::find_if(guiPointers_.begin(), guiPointers_.end(),
                                   [&](const GuiPointer& p) { return p.id == event.id; });
        const Vec2 position = toBottomLeft(event.topLeft);
        switch (event.kind) {
            case EventKind::down:
                // A repeated down for a finger already touching leaves its touch as it is.
                if (it == touches_.end()) {
                    touches_.push_back({event.id, position, Vec2(0.0f), TouchPhase::began});
                    changedThisFrame.push_back(event.id);
                }
                if (finger == guiPointers_.end()) guiPointers_.push_back({event.topLeft, true, true, false, event.id});
                // The first finger owns the single pointer until it lifts; other fingers' downs
                // are ignored here meanwhile.
                if (guiPointerId_ < 0 || guiPointerId_ == event.id) {
                    guiPointerId_ = event.id;
                    guiPointer_.position = event.topLeft;
                    guiPointer_.held = true;
                    guiPointer_.pressed = true;
                }
                break;
            case EventKind::move:
                if (it != touches_.end() && it->phase != TouchPhase::ended) {
                    // Several moves in a frame add up: x going 10, 14, 20 gives a delta of 4 + 6 =
                    // 10.
                    it->deltaPosition += position - it->position;
                    it->position = position;
                    // A touch that began this frame stays `began` even when it moves.
                    if (it->phase == TouchPhase::stationary) it->phase = TouchPhase::moved;
                }
                if (finger != guiPointers_.end()) finger->position = event.topLeft;
                // With no owner, any pointer's move sets the position, so hovering is followed.
                if (guiPointerId_ == event.id || guiPointerId_ < 0) guiPointer_.position = event.topLeft;
                break;
            case EventKind::up:
                if (it != touches_.end()) {
                    it->deltaPosition += position - it->position;
                    it->position = position;
                    it->phase = TouchPhase::ended;
                    changedThisFrame.push_back(event.id);
                }
                if (finger != guiPointers_.end() && finger->held) {
                    finger->position = event.topLeft;
                    finger->held = false;
                    finger->released = true;
                }
                if (guiPointerId_ == event.id) {
                    guiPointer_.position = event.topLeft;
                    guiPointer_.held = false;
                    guiPointer_.released = true;
                    guiPointerId_ = -1;
                }
                break;
        }
    }
    // Deferred events go back in their original order, ahead of anything queued later.
    pending_ = std::move(deferred);
}

// The screen size and the event tap survive.
void Input::clear() {
    pending_.clear();
    touches_.clear();
    pendingKeys_.clear();
    pendingFocusLost_ = lostFocus_ = false;
    pendingGamepad_ = gamepad_ = GamepadState{};
    std::fill(std::begin(keysThisFrame_), std::end(keysThisFrame_), false);
    guiPointer_ = GuiPointer{};
    guiPointerId_ = -1;
    guiPointers_.clear();
}

}  // namespace tl

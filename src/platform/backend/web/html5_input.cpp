// Touch, mouse and key listeners on the canvas; each event is queued and the game sees them at the start of the next frame.
#include "platform/backend/web/html5_input.hpp"

#include <emscripten/html5.h>

namespace tl {

namespace {

// Turns browser callbacks into queued game events. Each handler gets the Html5Input through its
// user-data pointer and passes on CSS-pixel positions or a key; finger() and mouse() filter these,
// convert them to canvas pixels and append to queue_. drain() later replays the queue in arrival
// order and empties it. The object must stay at its address from listen() until stop(), since the
// browser holds a pointer to it.
Html5Input& self(void* data) { return *static_cast<Html5Input*>(data); }

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    // Touchend and touchcancel both count as up, so a cancelled touch frees its finger's slot too.
    const Html5Input::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? Html5Input::Kind::down
                                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Html5Input::Kind::move
                                                                       : Html5Input::Kind::up;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // Only the fingers this event is about; the list holds every finger on the screen.
        if (!point.isChanged) continue;
        self(data).finger(kind, point.identifier, point.targetX, point.targetY);
    }
    // Taken: no page scrolling, zooming or the mouse events a browser makes up from touches.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    // Button 0 is the main button. A mousemove also reports 0, so moves pass this test.
    if (event->button != 0) return EM_FALSE;
    const Html5Input::Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Html5Input::Kind::down
                                  : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? Html5Input::Kind::move
                                                                       : Html5Input::Kind::up;
    self(data).mouse(kind, event->targetX, event->targetY);
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void* data) {
    // Auto-repeat is dropped, so holding a key queues a single press.
    if (event->repeat) return EM_FALSE;
    const std::string code = event->code;
    if (code == "Escape" || code == "BrowserBack") {
        self(data).key(Key::escape);
    } else if (code == "KeyF") {
        self(data).key(Key::f);
    } else if (code == "Space") {
        self(data).key(Key::space);
    } else if (code == "Enter" || code == "NumpadEnter") {
        self(data).key(Key::enter);
    } else {
        // Keys the game does not use stay with the browser, so its own shortcuts go on working.
        return EM_FALSE;
    }
    return EM_TRUE;
}

}  // namespace

// A null callback removes the handler, so the same calls serve both ways. canvas_ must still hold
// the selector used for binding when they are cleared.
void Html5Input::bindCallbacks(bool on) {
    const char* target = canvas_.c_str();
    void* self = on ? this : nullptr;
    const em_touch_callback_func touch = on ? onTouch : nullptr;
    const em_mouse_callback_func mouse = on ? onMouse : nullptr;
    emscripten_set_touchstart_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, self, EM_TRUE, touch);
    emscripten_set_mousedown_callback(target, self, EM_TRUE, mouse);
    // Moves and the release go on outside the canvas while the button is held.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, on ? onKey : nullptr);
}

void Html5Input::listen(const std::string& canvas) {
    canvas_ = canvas;
    listening_ = true;
    bindCallbacks(true);
}

void Html5Input::stop() {
    // A second stop() does nothing. Events not yet drained are dropped, so a finger still down
    // sends no up.
    if (!listening_) return;
    listening_ = false;
    bindCallbacks(false);
    queue_.clear();
    fingers_.clear();
    mouseHeld_ = false;
}

Vec2 Html5Input::toCanvas(double cssX, double cssY) const {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    int width = 0;
    int height = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(canvas_.c_str(), &width, &height);
    // A canvas 1600 pixels wide shown at 800 CSS pixels gives a scale of 2, so CSS x 100 becomes
    // 200. A CSS size of zero falls back to 1 instead of dividing by zero. Sizes are read for each
    // event, so a resize counts at once.
    const double scaleX = cssWidth > 0.0 ? width / cssWidth : 1.0;
    const double scaleY = cssHeight > 0.0 ? height / cssHeight : 1.0;
    return {static_cast<float>(cssX * scaleX), static_cast<float>(cssY * scaleY)};
}

void Html5Input::finger(Kind kind, long identifier, double cssX, double cssY) {
    const FingerSlots::Phase phase = kind == Kind::down ? FingerSlots::Phase::down
                                     : kind == Kind::up ? FingerSlots::Phase::up
                                                        : FingerSlots::Phase::move;
    const int pointer = fingers_.track(phase, identifier);
    // The first finger down gets pointer 1, and -1 marks a finger to ignore. Key::escape only
    // fills the field: drain() reads the key for Kind::key alone.
    if (pointer >= 0) queue_.push_back({kind, pointer, toCanvas(cssX, cssY), Key::escape});
}

void Html5Input::mouse(Kind kind, double cssX, double cssY) {
    // Moves and releases count only after a press on the canvas, so hovering queues nothing. The
    // release clears mouseHeld_ but still goes on to be queued.
    if (kind == Kind::down) {
        mouseHeld_ = true;
    } else if (!mouseHeld_) {
        return;
    } else if (kind == Kind::up) {
        mouseHeld_ = false;
    }
    queue_.push_back({kind, kMousePointer, toCanvas(cssX, cssY), Key::escape});
}

void Html5Input::key(Key key) { queue_.push_back({Kind::key, 0, {}, key}); }

void Html5Input::drain(Input& input) {
    // A press and release that both came between two frames are both delivered, in that order.
    for (const Event& event : queue_) {
        switch (event.kind) {
            case Kind::down: input.pointerDown(event.pointer, event.position); break;
            case Kind::move: input.pointerMove(event.pointer, event.position); break;
            case Kind::up: input.pointerUp(event.pointer, event.position); break;
            case Kind::key: input.keyDown(event.key); break;
        }
    }
    queue_.clear();
}

}  // namespace tl

// Runs the engine's frames over any backend: events in, frame, draw from the render hook, present.
#pragma once

#include <cstdint>

#include <functional>
#include <iosfwd>

#include "platform/backend/backend.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

/// The one run path of the program: the window, the headless driver and the
/// script runner all step frames through it, so each runs in the same order.
class FrameLoop {
public:
    /// Hands the backend's save store and link opener to the engine; call
    /// before the preferences are opened.
    FrameLoop(Backend& backend, Engine& engine);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    ~FrameLoop();

    /// Opens the backend and plugs it into the engine: render hook, sound
    /// device. On failure the backend has written why to `err`.
    bool start(std::ostream& err);
    /// Unplugs the backend and closes it; frames no longer draw. Safe to call twice.
    void stop();

    /// Runs one frame, unless the run is over. Returns false once it is.
    bool frame();
    /// Runs `count` frames, stopping early when the run is over.
    void frames(long count);
    /// Runs frames for `seconds` of frame time: at a fixed frame rate the
    /// nearest whole number of frames (at least one for any positive time), in
    /// real time until the frames' lengths add up. With `atLeastOne` a time
    /// of 0 still runs one frame. `beforeEach(progress)` runs before each frame
    /// with the share of `seconds` that will have passed at its end (1 for the last).
    void runFor(double seconds, bool atLeastOne = false, const std::function<void(float progress)>& beforeEach = {});
    /// Runs until the window closes or the game quits.
    void runUntilOver();

    /// The player closed the window or the game asked to quit.
    bool over() const { return closed_ || engine_.app().quitRequested(); }
    /// Frames run so far.
    long framesRun() const { return framesRun_; }

    Engine& engine() { return engine_; }
    Backend& backend() { return backend_; }

private:
    /// Feeds the backend's events in; false when the run is over (now or by the window closing).
    bool beginFrame();
    /// One frame of the given real length, drawn and presented.
    void runFrame(float seconds);
    /// Hands changed settings to the services that keep their own copy (volumes, the window).
    void mirrorSettings();

    Backend& backend_;
    Engine& engine_;
    bool started_ = false;
    bool closed_ = false;
    long framesRun_ = 0;
    std::uint64_t settingsSeen_ = ~std::uint64_t{0};
    /// The setting as last handed to the window, and the window as last seen.
    bool fullscreenSetting_ = false;
    bool fullscreenWindow_ = false;
};

}  // namespace tl

// Runs the engine's frames over any backend: events in, frame, draw from the render hook, present.
#pragma once

#include <cstdint>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/backend/backend.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

class ReplayRecorder;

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

    /// One frame of a replay: the backend's events go into `controls` instead of the game (the
    /// player steers the replay with them), and the engine runs a frame of exactly `seconds`.
    /// Nothing is recorded. False once the window is closed.
    /// Without `show` the frame is neither drawn nor shown (fast-forward to a shot).
    bool replayFrame(float seconds, Input& controls, bool show = true);
    /// Draws and shows the scene as it stands, without running a frame (a paused or slowed replay).
    /// Events go into `controls`; false once the window is closed.
    bool redraw(Input& controls);

    /// Sees each frame's length before it runs and the frame after (the replay recorder); null stops.
    void setRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }
    /// A script turned the view at `target`: the recorder keeps it with the next frame's input.
    void noteAim(const std::string& target);
    /// A line drawn at the top of every picture shown, over the game's GUI (a replay says it is
    /// one, its speed and view); empty removes it. Only the picture has it: the game never sees it.
    void setCaption(std::function<std::string()> caption) { caption_ = std::move(caption); }
    /// Runs after any frame in which the game asked to watch its run again.
    void setReplayRequestHandler(std::function<void()> handler) { onReplayRequest_ = std::move(handler); }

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
    ReplayRecorder* recorder_ = nullptr;
    bool drawing_ = true;
    std::function<std::string()> caption_;
    /// Where the caption starts in the GUI's draw list, for drawing it again over the same frame.
    std::optional<size_t> captionAt_;
    void drawCaption(bool sameFrame);
    std::function<void()> onReplayRequest_;
    /// A window's frames go to the engine in whole milliseconds, so a replay can store them in a
    /// byte or two; what rounding leaves over goes into the next frame, so the game keeps real time.
    double unroundedSeconds_ = 0.0;
    bool started_ = false;
    /// Whether start() put the backend's sound device into the engine; stop() hands it back.
    bool audioDevice_ = false;
    bool closed_ = false;
    long framesRun_ = 0;
    std::uint64_t settingsSeen_ = ~std::uint64_t{0};
    /// The setting as last handed to the window, and the window as last seen.
    bool fullscreenSetting_ = false;
    bool fullscreenWindow_ = false;
};

}  // namespace tl

// The headless backend: no window, GPU or audio device; fixed frame time and screen size.
#pragma once

#include "platform/scene/engine.hpp"

namespace tl {

class HeadlessBackend {
public:
    /// Screen of `width` × `height` pixels, frames of exactly 1/`framesPerSecond` s.
    /// Links the game opens are written to the log instead.
    HeadlessBackend(Engine& engine, int width, int height, int framesPerSecond);

    /// Runs one frame of the fixed length.
    void frame();
    /// Runs `count` frames, stopping early when the game asks to quit.
    void frames(long count);
    /// Frames that `seconds` take at this frame rate (at least one for any positive time).
    long framesFor(double seconds) const;

    float frameSeconds() const { return frameSeconds_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Engine& engine() { return engine_; }

private:
    Engine& engine_;
    int width_;
    int height_;
    int framesPerSecond_;
    float frameSeconds_;
};

}  // namespace tl

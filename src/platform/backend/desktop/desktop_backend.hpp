// The desktop backend's entry: a window that runs the engine in real time until closed.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace tl {

class Engine;

struct DesktopConfig {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    /// Off only for measuring how fast frames can be drawn.
    bool vsync = true;
    /// Where the last frame is saved as PNG before the window closes; empty: nowhere.
    std::string screenshotPath;
    /// Stop by itself after this many frames, or this much real time.
    std::optional<long> frames;
    std::optional<double> seconds;
};

/// Opens the window, plugs in SDL input, OpenAL audio (silent without a device)
/// and the GL renderer, and runs frames with real frame times until the window
/// closes, the game quits, or `frames`/`seconds` run out. F11 toggles fullscreen.
/// Returns the exit code: 0, or 1 after one line on `err` when no window can
/// open (no display, no OpenGL 3.3) or the screenshot cannot be written.
int runDesktop(Engine& engine, const DesktopConfig& config, std::ostream& err);

}  // namespace tl

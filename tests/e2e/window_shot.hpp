// shootInWindow: one scene drawn in a real window for a few frames, its last frame saved as a PNG.
#pragma once

#include <functional>
#include <iostream>
#include <string>

#include "app/frame_loop.hpp"
#include "platform/backend/desktop/desktop_backend.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

/// Builds the scene with `build` in a fresh engine, draws `frames` frames at `width` x `height`
/// and writes the last to `path`; false (with a line on stderr) when the window or the file
/// cannot be had. `log`, when given, gets what the engine logged.
inline bool shootInWindow(const std::function<void(Scene&)>& build, int width, int height, int frames,
                          const std::string& path, std::string* log = nullptr) {
    Engine engine;
    engine.scenes().add("Shot", 0, build);
    engine.loadSceneNow("Shot");
    DesktopConfig config;
    config.width = width;
    config.height = height;
    config.keepFrames = true;
    DesktopBackend backend(config);
    FrameLoop loop(backend, engine);
    if (!loop.start(std::cerr)) return false;
    loop.frames(frames);
    std::string error;
    const bool saved = backend.saveScreenshot(path, error);
    if (!saved) std::cerr << "cannot write \"" << path << "\": " << error << "\n";
    loop.stop();
    engine.shutdown();
    if (log) {
        for (const LogLine& line : engine.log().lines()) *log += line.text + "\n";
    }
    return saved;
}

}  // namespace tl

// Fixed-step frames with no devices; what would be drawn or played is recorded by the engine.
#include "platform/backend/headless/headless_backend.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace tl {

HeadlessBackend::HeadlessBackend(Engine& engine, int width, int height, int framesPerSecond)
    : engine_(engine),
      width_(width),
      height_(height),
      framesPerSecond_(std::max(1, framesPerSecond)),
      frameSeconds_(1.0f / static_cast<float>(std::max(1, framesPerSecond))) {
    engine_.input().setScreenSize(width_, height_);
    // A run without a window has nobody to show a page to: the request is logged, and reports show it.
    Log& log = engine_.log();
    engine_.app().setLinkOpener([&log](const std::string& link) {
        log.info("headless run: would open link " + link);
        return true;
    });
}

void HeadlessBackend::frame() { engine_.frame(frameSeconds_); }

void HeadlessBackend::frames(long count) {
    for (long i = 0; i < count && !engine_.app().quitRequested(); ++i) frame();
}

long HeadlessBackend::framesFor(double seconds) const {
    if (seconds <= 0.0) return 0;
    return std::max(1L, std::lround(seconds * framesPerSecond_));
}

}  // namespace tl

// Fixed-step frames with no devices; what would be drawn or played is recorded by the engine.
#include "platform/backend/headless/headless_backend.hpp"

#include <algorithm>

#include "platform/scene/engine.hpp"

namespace tl {

HeadlessBackend::HeadlessBackend(int width, int height, int framesPerSecond)
    : width_(width),
      height_(height),
      framesPerSecond_(std::max(1, framesPerSecond)),
      frameSeconds_(1.0f / static_cast<float>(std::max(1, framesPerSecond))) {}

bool HeadlessBackend::open(Engine& engine, std::ostream&) {
    engine.input().setScreenSize(width_, height_);
    links_.log = &engine.log();
    return true;
}

bool HeadlessBackend::LoggingLinkOpener::open(const std::string& link) {
    // A run without a window has nobody to show a page to: the request is logged, and reports show it.
    if (log) log->info("headless run: would open link " + link);
    return true;
}

bool HeadlessBackend::saveScreenshot(const std::string&, std::string& error) {
    error = "the headless backend draws no pictures; run without --headless under X (for example with xvfb-run)";
    return false;
}

}  // namespace tl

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
    return true;
}

bool HeadlessBackend::saveScreenshot(const std::string&, std::string& error) {
    error = "the headless backend draws no pictures; run without --headless under X (for example with xvfb-run)";
    return false;
}

}  // namespace tl

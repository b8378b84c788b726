// The dynamic resolution of the 3D picture.
#include "platform/backend/gl/scene_scale.hpp"

#include <algorithm>
#include <cmath>

namespace tl {

SceneScale::SceneScale(const Settings& settings) : settings_(settings) {
    settings_.minimum = std::clamp(settings_.minimum, 0.1f, 1.0f);
    settings_.maximum = std::clamp(settings_.maximum, settings_.minimum, 1.0f);
    scale_ = std::clamp(settings_.start, settings_.minimum, settings_.maximum);
}

void SceneScale::setFixed(float scale) { fixed_ = scale > 0.0f ? std::clamp(scale, 0.1f, 1.0f) : 0.0f; }

void SceneScale::change(float to) {
    scale_ = to;
    calmSeconds_ = 0.0;
    settling_ = true;
}

bool SceneScale::frame(double seconds) {
    if (fixed_ > 0.0f || seconds <= 0.0) return false;
    // One long frame is a hitch; a run of them is how slowly this device draws.
    longFrames_ = seconds >= settings_.hitchSeconds ? longFrames_ + 1 : 0;
    if (longFrames_ > 0 && longFrames_ < kHitchRun) return false;
    windowSeconds_ += seconds;
    ++windowFrames_;
    if (windowSeconds_ < settings_.judgeSeconds) return false;
    const double average = windowSeconds_ / windowFrames_;
    const double window = windowSeconds_;
    windowSeconds_ = 0.0;
    windowFrames_ = 0;
    if (settling_) {
        settling_ = false;
        return false;
    }
    const double slowest = 1.0 / settings_.lowerBelowFps;
    if (average > slowest && scale_ > settings_.minimum) {
        // Straight to the scale whose pixels fit the frame, in whole steps and at least one.
        const double fits = scale_ * std::sqrt(slowest / average);
        const float steps = std::max(1.0f, std::ceil(static_cast<float>((scale_ - fits) / settings_.step) - 1e-4f));
        change(std::max(settings_.minimum, scale_ - steps * settings_.step));
        return true;
    }
    calmSeconds_ += window;
    const float next = std::min(settings_.maximum, scale_ + settings_.step);
    const double predicted = average * (next / scale_) * (next / scale_);
    if (next > scale_ && calmSeconds_ >= settings_.calmSecondsBeforeRaise &&
        predicted < 1.0 / settings_.raiseAboveFps) {
        change(next);
        return true;
    }
    return false;
}

}  // namespace tl

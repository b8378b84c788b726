// How much of the window's resolution the 3D picture is drawn at, chosen from how long frames take.
#pragma once

namespace tl {

/// Lowers the scale when frames run long and raises it again when there is room, with
/// hysteresis: it judges the average frame over a short window, drops at once to the scale
/// that would meet the target (cost follows the pixel count, the square of the scale), and
/// climbs one step only after a calm spell and only when the step is predicted to leave room.
/// A long frame or two (a scene loading, a tab coming back) say nothing about drawing and are
/// left out; a longer run of them counts, so a device that draws that slowly still drops. A fixed scale turns the adjusting off.
class SceneScale {
public:
    struct Settings {
        float minimum = 0.5f;
        float maximum = 1.0f;
        float start = 0.75f;
        float step = 0.05f;
        /// Slower than this, the scale drops.
        double lowerBelowFps = 36.0;
        /// A step up is taken only when the frame rate predicted after it stays above this.
        double raiseAboveFps = 45.0;
        double judgeSeconds = 0.5;
        double calmSecondsBeforeRaise = 2.0;
        double hitchSeconds = 0.2;
    };

    SceneScale() : SceneScale(Settings{}) {}
    explicit SceneScale(const Settings& settings);

    /// One frame that took `seconds`; true when the scale changed.
    bool frame(double seconds);
    float scale() const { return fixed_ > 0.0f ? fixed_ : scale_; }

    /// A scale that stays whatever the frames take; 0 adjusts again.
    void setFixed(float scale);

private:
    void change(float to);

    static constexpr int kHitchRun = 3;

    Settings settings_;
    float scale_;
    float fixed_ = 0.0f;
    double windowSeconds_ = 0.0;
    int windowFrames_ = 0;
    double calmSeconds_ = 0.0;
    int longFrames_ = 0;
    /// The first window after a change still holds frames drawn at the old scale.
    bool settling_ = false;
};

}  // namespace tl

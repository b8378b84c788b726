// The engine's clocks: real and scaled time, the frame step and the fixed physics step.
#pragma once

namespace tl {

struct Time {
    /// Seconds of scaled game time since the program started; stands still while `timeScale` is 0.
    double time = 0.0;
    /// Seconds of real time since the program started.
    double realTime = 0.0;
    /// Scaled length of this frame; during a fixed step it reads `fixedDeltaTime`.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    /// The physics step in scaled time.
    float fixedDeltaTime = 0.02f;
    /// Longest scaled frame the clocks accept, so a stall does not launch objects across the level.
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    long frameCount = 0;
    bool inFixedStep = false;

    /// Time of the fixed-step clock (advances in whole steps).
    double fixedTime = 0.0;
    /// At most this many fixed steps run in one frame; the rest of the backlog is dropped.
    int maxFixedStepsPerFrame = 8;
};

}  // namespace tl

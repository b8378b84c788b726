// The playback state of one clip in a clip player: time, speed, blend weight and wrap mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.hpp"
#include "platform/scene/handle.hpp"

namespace tl {

class SceneObject;

class ClipState {
public:
    ClipState(std::string name, AnimationClipRef clip);
    /// A copy (a spawned player's) finds its joints afresh under its own object.
    ClipState(const ClipState& other);
    ClipState& operator=(const ClipState& other);
    ClipState(ClipState&&) = default;
    ClipState& operator=(ClipState&&) = default;

    const std::string& name() const { return name_; }
    const AnimationClipRef& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0.0f; }

    /// Seconds since the clip started, growing past the length for looping clips.
    float time = 0.0f;
    /// Multiplies the player's time step; negative plays backwards.
    float speed = 1.0f;
    /// Blend weight, 0..1; moved by cross-fades.
    float weight = 0.0f;
    /// Starts as the clip's own mode.
    WrapMode wrapMode = WrapMode::once;

    /// Time in lengths of the clip: 0.5 halfway through the first pass, 1 at its end,
    /// above 1 on later passes of a looping clip. 0 for a clip of no length.
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void setNormalizedTime(float normalized) { time = normalized * length(); }

    /// True from play or cross-fade until stopped, faded out or, for `once`, run out.
    bool playing() const { return playing_; }

private:
    friend class ClipPlayer;

    std::string name_;
    AnimationClipRef clip_;
    bool playing_ = false;
    // A `once` clip that ran out keeps its end time (so a poll in the same frame
    // still sees normalised time 1) and rewinds when played again.
    bool ended_ = false;
    bool sampleFinalPose_ = false;
    bool contributes_ = false;  // scratch of one posing pass
    float targetWeight_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second; 0 = not fading
    bool bound_ = false;
    std::vector<Handle<SceneObject>> joints_;  // one per clip track
    /// GameContext::objectsFreed() when the joints were last checked, the empty ones reset:
    /// while it holds, every joint left lives and posing skips the per-handle check.
    uint64_t jointsCheckedAt_ = UINT64_MAX;
};

}  // namespace tl

// Plays named clips on an object's joints: play, cross-fade, stop, and the state of each clip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.hpp"
#include "platform/animation/clip_state.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Clips are known by name. Playing or cross-fading to a clip that already
/// plays keeps its time, so behaviours may request their clip every frame.
/// There are no layers: every request stops (or fades out) all other clips.
/// Time advances in `onUpdate` by the scaled frame time, so a paused game
/// holds every pose. Joints are the objects below this one at each track's
/// path, found when a clip first plays; a missing joint is skipped.
class ClipPlayer : public ComponentOf<ClipPlayer> {
public:
    /// At start, plays the default clip unless something already plays.
    bool playAutomatically = true;

    /// Adds `clip` under its own name, or under `name`; a clip of that name is
    /// replaced. The first clip added becomes the default clip unless one is set.
    void addClip(AnimationClipRef clip);
    void addClip(AnimationClipRef clip, std::string name);
    bool hasClip(std::string_view name) const { return state(name) != nullptr; }

    /// Null for an unknown name. Pointers last until the next `addClip`. Change another
    /// clip's fields through a pointer kept from before a `play` by asking for it again.
    ClipState* state(std::string_view name);
    const ClipState* state(std::string_view name) const;
    const std::vector<ClipState>& states() const { return states_; }

    /// The clip `play()` plays.
    const std::string& defaultClip() const { return defaultClip_; }
    void setDefaultClip(std::string name) { defaultClip_ = std::move(name); }

    /// Plays the default clip; false when there is none.
    bool play();
    /// Stops every other clip at once and plays `name` at full weight, from
    /// the start unless it already plays. False (and one log line) for an unknown clip.
    bool play(std::string_view name);
    /// Fades `name` in and every other clip out over `fadeSeconds`; clips whose
    /// weight reaches 0 stop. `name` starts from the beginning unless it already
    /// plays (fading out included). A fade of 0 or less is `play`.
    bool crossFade(std::string_view name, float fadeSeconds = 0.3f);
    /// Stops and rewinds every clip, or one.
    void stop();
    void stop(std::string_view name);

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    /// Moves every playing clip on by `seconds` (times speed) and its fades,
    /// then poses the joints. `onUpdate` calls it with the frame's scaled time.
    void advance(float seconds);
    /// Poses the joints from the playing clips, blended by weight.
    void applyPose();
    /// Finds the joints again, after the hierarchy below changed.
    void rebindJoints();

    void onStart() override;
    void onUpdate() override;
    const char* typeName() const override { return "ClipPlayer"; }

private:
    ClipState* requireState(std::string_view name);
    static void stopState(ClipState& state);
    static void startState(ClipState& state);
    /// Moves one clip on by `seconds` and its fade; stops it once faded out.
    void step(ClipState& state, float seconds);
    /// Whether `state` adds to this frame's pose, binding and checking its joints if so.
    bool readyToPose(ClipState& state);
    void bind(ClipState& state);
    /// Resets the handles of joints freed since the last check (see ClipState::jointsCheckedAt_).
    void checkJoints(ClipState& state);
    void poseFrom(ClipState& state);

    std::vector<ClipState> states_;
    std::string defaultClip_;
    /// The clip the last play() left playing alone at full weight, while nothing but time
    /// has changed since: asking for it again, as behaviours do every frame, is free.
    /// A copy (a spawned player) starts without one.
    struct Solo {
        ClipState* state = nullptr;
        Solo() = default;
        Solo(const Solo&) {}
        Solo& operator=(const Solo&) {
            state = nullptr;
            return *this;
        }
    };
    Solo solo_;
};

}  // namespace tl

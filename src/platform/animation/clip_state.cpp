// Copying clip states without their joint bindings.
#include "platform/animation/clip_state.hpp"

namespace tl {

// Sets up a clip's playback state and copies it with playback progress intact but joint bindings
// left empty, so ClipPlayer looks the joints up again.
ClipState::ClipState(std::string name, AnimationClipRef clip) : name_(std::move(name)), clip_(std::move(clip)) {
    if (clip_) wrapMode = clip_->wrapMode;
}

ClipState::ClipState(const ClipState& other)
    : time(other.time),
      speed(other.speed),
      weight(other.weight),
      wrapMode(other.wrapMode),
      name_(other.name_),
      clip_(other.clip_),
      playing_(other.playing_),
      ended_(other.ended_),
      sampleFinalPose_(other.sampleFinalPose_),
      targetWeight_(other.targetWeight_),
      fadeRate_(other.fadeRate_) {}

ClipState& ClipState::operator=(const ClipState& other) {
    // The temporary drops the bindings and is then moved in, which selects the defaulted move
    // assignment rather than calling this one again.
    if (this != &other) *this = ClipState(other);
    return *this;
}

}  // namespace tl

// Clip playback, cross-fades and weighted joint posing.
#include "platform/animation/clip_player.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

void ClipPlayer::addClip(AnimationClipRef clip) {
    if (!clip) return;
    // The name is copied out first because `clip` is moved in the same call, and it must not be
    // read once that has happened.
    std::string name = clip->name;
    addClip(std::move(clip), std::move(name));
}

// Adding under a name already in use replaces that state in place. The first name added becomes
// the default clip, and later additions leave it alone.
void ClipPlayer::addClip(AnimationClipRef clip, std::string name) {
    if (!clip) return;
    // `solo_` points into `states_`, and `emplace_back` may move that storage, so the pointer is
    // dropped before it can dangle.
    solo_.state = nullptr;
    if (ClipState* existing = state(name)) {
        *existing = ClipState(name, std::move(clip));
    } else {
        states_.emplace_back(name, std::move(clip));
    }
    if (defaultClip_.empty()) defaultClip_ = std::move(name);
}

// This overload hands out a mutable state, through which a caller could change what plays, so it
// ends the solo shortcut and the next `advance` visits every state. The const overload leaves the
// shortcut in force.
ClipState* ClipPlayer::state(std::string_view name) {
    solo_.state = nullptr;
    for (auto& s : states_) {
        if (s.name_ == name) return &s;
    }
    return nullptr;
}

const ClipState* ClipPlayer::state(std::string_view name) const {
    for (const auto& s : states_) {
        if (s.name_ == name) return &s;
    }
    return nullptr;
}

ClipState* ClipPlayer::requireState(std::string_view name) {
    ClipState* found = state(name);
    if (!found) {
        const std::string owner = object().name();
        // The key joins object and clip name, so a clip requested every frame is reported once for
        // each such pair.
        log().once("clip-missing:" + owner + ":" + std::string(name), LogLevel::warning,
                   "object \"" + owner + "\" has no animation clip \"" + std::string(name) + "\"");
    }
    return found;
}

// Resets playback only; the joints keep whatever pose they were last given.
void ClipPlayer::stopState(ClipState& s) {
    s.playing_ = false;
    s.ended_ = false;
    s.sampleFinalPose_ = false;
    s.time = 0.0f;
    s.weight = 0.0f;
    s.targetWeight_ = 0.0f;
    s.fadeRate_ = 0.0f;
}

// A state that is already playing keeps its time and weight, so fading back to a clip that is
// fading out picks up from where it stands. Otherwise the weight starts at zero, and the caller
// sets the weight or fade afterwards.
void ClipPlayer::startState(ClipState& s) {
    if (s.playing_) return;
    if (s.ended_) s.time = 0.0f;
    s.playing_ = true;
    s.ended_ = false;
    s.weight = 0.0f;
}

bool ClipPlayer::play() { return !defaultClip_.empty() && play(defaultClip_); }

bool ClipPlayer::play(std::string_view name) {
    // Every other clip is still stopped and this one plays at full weight: nothing to do.
    if (solo_.state && solo_.state->playing_ && solo_.state->name_ == name) return true;
    ClipState* target = requireState(name);
    if (!target) return false;
    for (auto& s : states_) {
        if (&s != target) stopState(s);
    }
    startState(*target);
    target->weight = 1.0f;
    target->targetWeight_ = 1.0f;
    target->fadeRate_ = 0.0f;
    // Set last, because `requireState` clears it through `state`, and only now are all the other
    // states stopped.
    solo_.state = target;
    return true;
}

// A fade of 0.25 s gives a rate of 4 per second, so a 0.1 s step moves a weight by 0.4. A clip
// already down at 0.5 reaches zero after 0.125 s, before the new one is full. Zero or negative
// fades switch at once, which also avoids the division below.
bool ClipPlayer::crossFade(std::string_view name, float fadeSeconds) {
    if (fadeSeconds <= 0.0f) return play(name);
    solo_.state = nullptr;
    ClipState* target = requireState(name);
    if (!target) return false;
    const float rate = 1.0f / fadeSeconds;
    for (auto& s : states_) {
        if (&s == target || !s.playing_) continue;
        s.targetWeight_ = 0.0f;
        s.fadeRate_ = rate;
    }
    startState(*target);
    target->targetWeight_ = 1.0f;
    target->fadeRate_ = target->weight < 1.0f ? rate : 0.0f;
    return true;
}

void ClipPlayer::stop() {
    solo_.state = nullptr;
    for (auto& s : states_) stopState(s);
}

void ClipPlayer::stop(std::string_view name) {
    solo_.state = nullptr;
    if (ClipState* s = state(name)) stopState(*s);
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing_; });
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const ClipState* s = state(name);
    return s && s->playing_;
}

void ClipPlayer::advance(float seconds) {
    // While one clip plays alone (see Solo) every other one is stopped with no pose to sample,
    // so neither the step nor the pose needs to read them: a frame touches one state, not all.
    if (ClipState* only = solo_.state) {
        step(*only, seconds);
        if (readyToPose(*only)) poseFrom(*only);
        return;
    }
    for (auto& s : states_) step(s, seconds);
    applyPose();
}

void ClipPlayer::step(ClipState& s, float seconds) {
    if (!s.playing_) return;
    if (s.fadeRate_ > 0.0f) {
        s.weight = moveTowards(s.weight, s.targetWeight_, s.fadeRate_ * seconds);
        if (s.weight == s.targetWeight_) s.fadeRate_ = 0.0f;
    }
    // Both tests are needed: a clip just starting its fade-in also has zero weight, but its target
    // is 1.
    if (s.targetWeight_ <= 0.0f && s.weight <= 0.0f) {
        stopState(s);
        return;
    }
    s.time += seconds * s.speed;
    // Only `once` clips end here. Time below zero counts too, for a negative speed. With length 2,
    // a step from 1.95 to 2.05 is clamped to 2.
    if (s.wrapMode == WrapMode::once && (s.time >= s.length() || s.time < 0.0f)) {
        s.time = std::clamp(s.time, 0.0f, s.length());
        s.playing_ = false;
        s.ended_ = true;
        // `playing_` is now false, so this flag grants one more pose, at the clamped time; without
        // it the joints would stop short of the clip's end.
        s.sampleFinalPose_ = true;
    }
}

// Call this once per state in each advance: it uses up the final-pose flag, so a second call would
// reject a clip that has just ended. `contributes_` keeps the answer for the blending pass in
// `applyPose`.
bool ClipPlayer::readyToPose(ClipState& s) {
    s.contributes_ = (s.playing_ || s.sampleFinalPose_) && s.weight > 0.0f && s.clip_;
    s.sampleFinalPose_ = false;
    if (!s.contributes_) return false;
    if (!s.bound_) bind(s);
    checkJoints(s);
    return true;
}

void ClipPlayer::bind(ClipState& s) {
    s.bound_ = true;
    s.joints_.clear();
    // No check has been made for these handles yet; this value makes `checkJoints` run instead of
    // matching the current count.
    s.jointsCheckedAt_ = UINT64_MAX;
    if (!s.clip_) return;
    for (const JointTrack& track : s.clip_->tracks) {
        Transform* joint = track.path.empty() ? &transform() : transform().find(track.path);
        // A joint that is not found still gets an empty handle, so `joints_[i]` always belongs to
        // `tracks[i]`.
        s.joints_.emplace_back(joint ? &joint->object() : nullptr);
    }
}

// The handles are tested again only when the count of freed objects has changed. Dead ones are
// emptied here, which is what lets the posing code use `uncheckedGet` with a plain null test.
void ClipPlayer::checkJoints(ClipState& s) {
    const uint64_t freed = context().objectsFreed();
    if (s.jointsCheckedAt_ == freed) return;
    for (Handle<SceneObject>& joint : s.joints_) {
        if (!joint) joint.reset();
    }
    s.jointsCheckedAt_ = freed;
}

// Nothing is looked up here; each state finds its joints again the next time it contributes to a
// pose.
void ClipPlayer::rebindJoints() {
    for (auto& s : states_) s.bound_ = false;
}

void ClipPlayer::poseFrom(ClipState& s) {
    // Joints are objects of their own, far apart on the heap: ask for all their transforms
    // (two cache lines each) before posing the first, so the loads overlap.
    for (const Handle<SceneObject>& joint : s.joints_) {
        if (const SceneObject* at = joint.uncheckedGet()) {
            const char* transform = reinterpret_cast<const char*>(&at->transform());
            __builtin_prefetch(transform);
            __builtin_prefetch(transform + 64);
        }
    }
    const float localTime = s.clip_->localTime(s.time, s.wrapMode);
    const auto& tracks = s.clip_->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        SceneObject* joint = s.joints_[i].uncheckedGet();
        if (!joint) continue;
        // A channel without keys is not written, so the joint keeps its current value there.
        if (tracks[i].hasPosition()) joint->transform().setLocalPosition(tracks[i].samplePosition(localTime));
        if (tracks[i].hasRotation()) joint->transform().setLocalRotation(tracks[i].sampleRotation(localTime));
    }
}

void ClipPlayer::applyPose() {
    ClipState* single = nullptr;
    int count = 0;
    for (auto& s : states_) {
        if (!readyToPose(s)) continue;
        single = &s;
        ++count;
    }
    if (count == 0) return;
    // Most of the time one clip plays alone; it needs no blending.
    if (count == 1) {
        poseFrom(*single);
        return;
    }

    // Weights are normalised per joint and channel, so a joint animated by only
    // some of the clips takes their pose in full.
    struct Blend {
        SceneObject* joint;
        Vec3 position{0.0f};
        float positionWeight = 0.0f;
        Quat rotation = identityRotation();
        float rotationWeight = 0.0f;
    };
    std::vector<Blend> blends;
    for (ClipState& s : states_) {
        if (!s.contributes_) continue;
        const float w = s.weight;
        const float localTime = s.clip_->localTime(s.time, s.wrapMode);
        const auto& tracks = s.clip_->tracks;
        for (size_t i = 0; i < tracks.size(); ++i) {
            SceneObject* joint = s.joints_[i].uncheckedGet();
            if (!joint) continue;
            auto it = std::find_if(blends.begin(), blends.end(), [&](const Blend& b) { return b.joint == joint; });
            if (it == blends.end()) it = blends.insert(blends.end(), Blend{joint});
            if (tracks[i].hasPosition()) {
                it->position += tracks[i].samplePosition(localTime) * w;
                it->positionWeight += w;
            }
            if (tracks[i].hasRotation()) {
                const Quat q = tracks[i].sampleRotation(localTime);
                it->rotationWeight += w;
                // Folds rotations in one by one, each by its share of the weight so far. Weights
                // 0.25, 0.25 and 0.5 take the first as it is, then slerp by 0.25/0.5 = 0.5 and by
                // 0.5/1 = 0.5.
                it->rotation = it->rotationWeight == w ? q : slerp(it->rotation, q, w / it->rotationWeight);
            }
        }
    }
    for (const Blend& b : blends) {
        // Positions were summed with their weights and need dividing: two clips at 0.3 each count
        // for half. Rotations were already normalised while being folded in.
        if (b.positionWeight > 0.0f) b.joint->transform().setLocalPosition(b.position / b.positionWeight);
        if (b.rotationWeight > 0.0f) b.joint->transform().setLocalRotation(b.rotation);
    }
}

void ClipPlayer::onStart() {
    // A clip started before this point is left playing. Looking the default up first keeps an
    // object without clips from logging a missing-clip warning.
    if (playAutomatically && !isPlaying() && state(defaultClip_)) play();
}

void ClipPlayer::onUpdate() { advance(time().deltaTime); }

}  // namespace tl

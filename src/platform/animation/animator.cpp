// Trigger-driven state changes of an animator and the clips they play.
#include "platform/animation/animator.hpp"

#include <algorithm>

#include "platform/animation/clip_player.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

// Runs a state graph that is driven by pending trigger names and by clips reaching their end.
// onStart enters the first state; each onUpdate then scans the transitions in order and hands the
// chosen target to enter, which records the state and asks the ClipPlayer on the same object to
// play its clip. States refer to each other by name, looked up at the moment of use.
void Animator::addState(std::string name, std::string clip) {
    states_.push_back({std::move(name), std::move(clip)});
}

void Animator::addTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

void Animator::setTrigger(std::string_view name) {
    if (!isTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::resetTrigger(std::string_view name) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::isTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

const AnimatorState* Animator::findState(std::string_view name) const {
    for (const auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool Animator::clipEnded() const {
    const AnimatorState* state = findState(current_);
    const ClipPlayer* player = object().getComponent<ClipPlayer>();
    if (!state || state->clip.empty() || !player) return false;
    const ClipState* clip = player->state(state->clip);
    return clip && (!clip->playing() || clip->normalizedTime() >= 1.0f);
}

void Animator::enter(const AnimatorState& state, float fadeSeconds) {
    const bool reentry = current_ == state.name;
    current_ = state.name;
    stateTime_ = 0.0f;
    ClipPlayer* player = object().getComponent<ClipPlayer>();
    if (!player || state.clip.empty()) return;
    // Entering the state again starts its clip over, which a cross-fade would not.
    if (reentry) {
        // The stop rewinds the clip; play alone would keep the time of one that is still playing.
        player->stop(state.clip);
        player->play(state.clip);
    } else {
        player->crossFade(state.clip, fadeSeconds);
    }
}

void Animator::onStart() {
    if (!states_.empty()) enter(states_.front(), 0.0f);
}

void Animator::onUpdate() {
    if (current_.empty()) return;
    stateTime_ += time().deltaTime;
    for (const auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        const AnimatorState* target = findState(t.to);
        // Checked before the trigger, so a transition to an unknown state does not use the trigger
        // up.
        if (!target) continue;
        if (t.trigger.empty()) {
            if (!clipEnded()) continue;
        } else {
            if (!isTriggerSet(t.trigger)) continue;
            resetTrigger(t.trigger);
        }
        enter(*target, t.fadeSeconds);
        // Later transitions must not be tested against the state just entered.
        return;
    }
}

}  // namespace tl

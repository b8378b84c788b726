// A small state graph over a clip player: states play clips, named triggers move between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"

namespace tl {

struct AnimatorState {
    std::string name;
    /// Clip of the clip player on the same object; empty plays nothing.
    std::string clip;
};

struct AnimatorTransition {
    /// State the transition leaves; empty leaves any state.
    std::string from;
    /// Trigger that fires it; empty fires it once the state's clip has played to its end.
    std::string trigger;
    std::string to;
    /// Cross-fade into the new state's clip.
    float fadeSeconds = 0.25f;
};

/// The first state added is entered at start. Each update takes at most one
/// transition: the first, in the order added, that leaves the current state
/// and whose trigger is set (the trigger is then used up). A trigger that no
/// transition takes stays set until one does or it is reset. Without a clip
/// player on the object the graph still changes state; it just plays nothing.
class Animator : public ComponentOf<Animator> {
public:
    void addState(std::string name, std::string clip = {});
    void addTransition(AnimatorTransition transition);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    /// Empty before start.
    const std::string& currentState() const { return current_; }
    /// Seconds of scaled time since the current state was entered.
    float stateTime() const { return stateTime_; }

    void onStart() override;
    void onUpdate() override;
    const char* typeName() const override { return "Animator"; }

private:
    const AnimatorState* findState(std::string_view name) const;
    bool clipEnded() const;
    void enter(const AnimatorState& state, float fadeSeconds);

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<std::string> triggers_;
    std::string current_;
    float stateTime_ = 0.0f;
};

}  // namespace tl

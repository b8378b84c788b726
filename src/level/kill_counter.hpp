// DragonCounter: the kill counter: clears the run's counts and declares the mission won once the kill target is reached.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

/// Its shared counts are `DragonCounterState`. Stag missions complete on head
/// plus body shots, the others on killed animals; the countdown freezes at
/// once and the success follows 2 s of game time later.
class DragonCounter : public ComponentOf<DragonCounter> {
public:
    /// Stags killed this run, recomputed every frame.
    int totalkilled = 0;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    const char* typeName() const override { return "DragonCounter"; }

private:
    void targetReached();
    Routine completionWait();

    /// The completion wait is running (it stops with the component).
    bool completionRunning_ = false;
};

}  // namespace tl

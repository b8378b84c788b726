// DragonCounter: kill target checks and the completion wait.
#include "level/kill_counter.hpp"

#include "core/level_counters.hpp"
#include "core/match_state.hpp"

namespace tl {

namespace {
constexpr float kCompletionDelay = 2.0f;
}  // namespace

void DragonCounter::onStart() {
    totalkilled = 0;
    DragonCounterState::startRun();
}

void DragonCounter::onUpdate() {
    using Counts = DragonCounterState;
    totalkilled = Counts::headshoots + Counts::bodyshoots;
    if (totalkilled >= Counts::totalanimals) targetReached();
    // At least the target, not exactly: two kills counted in one frame can step past it.
    if (Counts::killedanimals >= Counts::totalanimals) targetReached();
}

void DragonCounter::targetReached() {
    GUI_ControllerState::timerstop = true;
    // Checked every frame once met: one wait that keeps declaring success does what a new wait each frame did.
    if (completionRunning_) return;
    completionRunning_ = true;
    startRoutine(completionWait());
}

void DragonCounter::onDisable() { completionRunning_ = false; }

Routine DragonCounter::completionWait() {
    co_await wait(kCompletionDelay);
    for (;;) {
        GUI_ControllerState::missionsuccess = true;
        GUI_ControllerState::missionfailed = false;
        co_await nextFrame();
    }
}

}  // namespace tl

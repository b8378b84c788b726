// Program-start values of the level counters.
#include "core/level_counters.hpp"

namespace tl {

void DragonCounterState::reset() {
    startRun();
    totalanimals = 0;
}

void DragonCounterState::startRun() {
    killedanimals = 0;
    headshoots = 0;
    bodyshoots = 0;
}

void CoinsState::reset() { earning = 0; }

void GUI_ScoreState::reset() { score = 0; }

void PlayerHealthState::reset() { playerhealth = kFullHealth; }

}  // namespace tl

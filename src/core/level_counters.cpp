// Program-start values of the level counters.
#include "core/level_counters.hpp"

#include "platform/state/shared_state.hpp"

namespace tl {

// Holds the storage of a level's counters and enters each group in the shared-state registry with
// a name, a reset function and the fields to report. The registrations run as initialisers of the
// constants below, during static initialisation, so no call from elsewhere starts them. Each reset
// restores the values given here, so a changed starting value must be changed in both places.
int DragonCounterState::killedanimals = 0;
int DragonCounterState::totalanimals = 0;
int DragonCounterState::headshoots = 0;
int DragonCounterState::bodyshoots = 0;
int CoinsState::earning = 0;
int GUI_ScoreState::score = 0;
float PlayerHealthState::playerhealth = kFullHealth;

namespace {

const bool registeredKillCounter = registerSharedState({
    "DragonCounter",
    [] { DragonCounterState::reset(); },
    ReportSection::counters,
    {
        stateField("killedanimals", DragonCounterState::killedanimals),
        stateField("totalanimals", DragonCounterState::totalanimals),
        stateField("headshoots", DragonCounterState::headshoots),
        stateField("bodyshoots", DragonCounterState::bodyshoots),
    },
});

const bool registeredCashMirror = registerSharedState({
    "Coins",
    [] { CoinsState::reset(); },
    ReportSection::counters,
    {stateField("earning", CoinsState::earning)},
});

const bool registeredDeadTargets = registerSharedState({
    "GUI_Score",
    [] { GUI_ScoreState::reset(); },
    ReportSection::counters,
    {stateField("score", GUI_ScoreState::score)},
});

const bool registeredHealth = registerSharedState({
    "PlayerHealth",
    [] { PlayerHealthState::reset(); },
    ReportSection::health,
    {stateField("playerhealth", PlayerHealthState::playerhealth)},
});

}  // namespace

// Goes through startRun, so a count added there is cleared here too. With 3 killed of 5, startRun
// leaves 0 of 5 and reset leaves 0 of 0.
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

// Back to 100 rather than zero, since a run fails at 0 or below.
void PlayerHealthState::reset() { playerhealth = kFullHealth; }

}  // namespace tl

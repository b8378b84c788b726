// Class-level kill counters, cash mirror, dead-target count and player health of a level scene.
#pragma once

namespace tl {

/// Shared values of the kill counter `DragonCounter`. The animal behaviours
/// add kills, the level-choice screens set the target, the HUD shows and pays them.
struct DragonCounterState {
    /// Animals of every kind but stags killed in this run.
    static int killedanimals;
    /// Kill target of the mission, set before the level loads; a level does not reset it.
    static int totalanimals;
    /// Stags killed by a head-zone hit in this run.
    static int headshoots;
    /// Stags killed by a body-zone hit in this run.
    static int bodyshoots;

    static void reset();
    /// Clears the counts of a new run; the target stays.
    static void startRun();
};

/// Shared value of the cash mirror `Coins`.
struct CoinsState {
    /// The stored cash as last read.
    static int earning;
    static void reset();
};

/// Shared value of `GUI_Score`.
struct GUI_ScoreState {
    /// Targets that died through target damage since the component woke.
    static int score;
    static void reset();
};

/// Shared value of `PlayerHealth`.
struct PlayerHealthState {
    static constexpr float kFullHealth = 100.0f;
    /// Health points; predators bite it down, the run fails at 0 or below. Not clamped.
    static float playerhealth;
    static void reset();
};

}  // namespace tl

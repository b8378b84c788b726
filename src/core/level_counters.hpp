// Class-level kill counters, cash mirror, dead-target count and player health of a level scene.
#pragma once

namespace tl {

/// Shared values of the kill counter `DragonCounter`. The animal behaviours
/// add kills, the level-choice screens set the target, the HUD shows and pays them.
struct DragonCounterState {
    /// Animals of every kind but stags killed in this run.
    static inline int killedanimals = 0;
    /// Kill target of the mission, set before the level loads; a level does not reset it.
    static inline int totalanimals = 0;
    /// Stags killed by a head-zone hit in this run.
    static inline int headshoots = 0;
    /// Stags killed by a body-zone hit in this run.
    static inline int bodyshoots = 0;

    static void reset();
    /// Clears the counts of a new run; the target stays.
    static void startRun();
};

/// Shared value of the cash mirror `Coins`.
struct CoinsState {
    /// The stored cash as last read.
    static inline int earning = 0;
    static void reset();
};

/// Shared value of `GUI_Score`.
struct GUI_ScoreState {
    /// Targets that died through target damage since the component woke.
    static inline int score = 0;
    static void reset();
};

/// Shared value of `PlayerHealth`.
struct PlayerHealthState {
    static constexpr float kFullHealth = 100.0f;
    /// Health points; predators bite it down, the run fails at 0 or below. Not clamped.
    static inline float playerhealth = kFullHealth;
    static void reset();
};

}  // namespace tl

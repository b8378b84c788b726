// The match state: class-level values through which the level-choice screens and a level scene's components talk.
#pragma once

#include <string>

namespace tl {

/// Class-level values of the mission HUD `GUI_Controller`. One copy for the
/// program, kept across scene loads, never stored. Only the HUD, the kill
/// counter, the player's health and a predator's bite move the run flags.
struct GUI_ControllerState {
    /// The countdown is frozen: the kill target has been reached.
    static bool timerstop;
    /// Mission text of the chosen level, shown on the start panel.
    static std::string hint;
    /// Reward figure of the chosen map level (read by nothing in a level scene).
    static int Reward;
    /// The pause panel is open.
    static bool pause;
    /// The run is not paused: the HUD shows the pause button and holds the time scale at 1.
    static bool resume;
    static bool missionfailed;
    static bool missionsuccess;
    /// The run is not live (start panel, paused, result shown): animals, controls and timer stand still.
    static bool gameover;
    /// The result is not settled yet; the first GUI pass of a result panel settles it and clears this.
    static bool adstatus;
    /// Seconds allowed for the mission.
    static int time_Limit;
    /// Failed missions left through retry or upgrade since a map level was chosen.
    static int adcount;
    /// The map level being played, 1..25, or 0 for a mission of the animal lists.
    static int maplevel;

    /// Program-start values.
    static void reset();
    /// What the HUD sets when it wakes in a level scene; the mission
    /// (`hint`, `time_Limit`, `Reward`, `adcount`, `maplevel`) stays, so a retry replays it.
    static void startLevel();
};

/// Class-level values of the touch controls `FPSInputController`; the touch
/// controls call `startLevel()` when they start in a level scene.
struct FPSInputControllerState {
    /// Shot alarm: the fire button was touched while the run was live; stays set for the level.
    static bool firestatus;
    /// Bullets that struck something without a hit zone.
    static int firecount;
    /// Touch-moved events seen over the whole program run.
    static float movingTime;

    static void reset();
    /// What the touch controls set when they start in a level scene (`movingTime` stays).
    static void startLevel();
};

}  // namespace tl

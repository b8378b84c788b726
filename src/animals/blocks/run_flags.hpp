// The shared run values every animal behaviour polls: the run flag and the shot alarm.
#pragma once

#include "core/match_state.hpp"

namespace tl {

/// The run is not live (start panel, paused, result shown): animals only follow the ground.
inline bool gameover() { return GUI_ControllerState::gameover; }

/// The shot alarm: raised by the first touch of the fire button and kept for the level,
/// so every alarm-capable animal reacts to the same first shot.
inline bool shotFired() { return FPSInputControllerState::firestatus; }

}  // namespace tl

// Clears the dead-target count when a level scene wakes.
#include "level/gui_score.hpp"

#include "core/level_counters.hpp"

namespace tl {

void GUI_Score::onWake() { GUI_ScoreState::score = 0; }

}  // namespace tl

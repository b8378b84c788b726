// GUI_Score: clears the dead-target count when a level scene wakes.
#include "level/dead_target_count.hpp"

#include "core/level_counters.hpp"

namespace tl {

void GUI_Score::onWake() { GUI_ScoreState::score = 0; }

}  // namespace tl

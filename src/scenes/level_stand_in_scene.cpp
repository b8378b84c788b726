// The stand-in level scene.
#include "scenes/level_stand_in_scene.hpp"

#include "level/level_hud_set.hpp"

namespace tl {

void buildLevelStandIn(Scene& scene) { placeLevelHudSet(scene); }

}  // namespace tl

// "Level1" (being built: the ground, the rig and the HUD so far).
#include "scenes/level_scenes.hpp"

#include "scenes/level_ground.hpp"

namespace tl {

void buildNightWoodLevel(Scene& scene) { placeLevelGround(scene, LevelCharacter::forest, 0x10u, {0.0f, 0.0f}, 0.0f); }

}  // namespace tl

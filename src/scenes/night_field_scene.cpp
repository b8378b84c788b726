// "Level2" (being built: the ground, the rig and the HUD so far).
#include "scenes/level_scenes.hpp"

#include "scenes/level_ground.hpp"

namespace tl {

void buildNightFieldLevel(Scene& scene) { placeLevelGround(scene, LevelCharacter::plains, 0x20u, {0.0f, 0.0f}, 0.0f); }

}  // namespace tl

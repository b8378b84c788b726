// "Level4" (being built: the ground, the rig and the HUD so far).
#include "scenes/level_scenes.hpp"

#include "scenes/level_ground.hpp"

namespace tl {

void buildHillsLevel(Scene& scene) { placeLevelGround(scene, LevelCharacter::plains, 0x40u, {0.0f, 0.0f}, 0.0f); }

}  // namespace tl

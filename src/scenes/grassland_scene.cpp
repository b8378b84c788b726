// "Level8" (being built: the ground, the rig and the HUD so far).
#include "scenes/level_scenes.hpp"

#include "scenes/level_ground.hpp"

namespace tl {

void buildGrasslandLevel(Scene& scene) { placeLevelGround(scene, LevelCharacter::plains, 0x80u, {0.0f, 0.0f}, 0.0f); }

}  // namespace tl

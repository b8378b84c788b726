// "Level3" (being built: the ground, the rig and the HUD so far).
#include "scenes/level_scenes.hpp"

#include "scenes/level_ground.hpp"

namespace tl {

void buildLakeLevel(Scene& scene) { placeLevelGround(scene, LevelCharacter::lakeShore, 0x30u, {0.0f, 0.0f}, 0.0f); }

}  // namespace tl

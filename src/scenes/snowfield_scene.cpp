// "Level6" (being built: the ground, the rig and the HUD so far).
#include "scenes/level_scenes.hpp"

#include "scenes/level_ground.hpp"

namespace tl {

void buildSnowfieldLevel(Scene& scene) { placeLevelGround(scene, LevelCharacter::snow, 0x60u, {0.0f, 0.0f}, 0.0f); }

}  // namespace tl

// Every scene of the game with its build index.
#pragma once

#include "platform/scene/scene_registry.hpp"

namespace tl {

/// 0 "Newmenu", 1–6 "Level1"–"Level6", 7 "Level8", 8 "Level9", 9 "NewAnimal",
/// 10 "LevelSelection", 11 "GunSelection", 12 "LevelMap".
void registerScenes(SceneRegistry& scenes);

}  // namespace tl

// The scene list with build indices; levels not built yet are small stand-ins.
#include "scenes/scene_catalog.hpp"

#include "scenes/gun_selection_scene.hpp"
#include "scenes/level_map_scene.hpp"
#include "scenes/level_selection_scene.hpp"
#include "scenes/bird_range_scene.hpp"
#include "scenes/level_stand_in_scene.hpp"
#include "scenes/new_animal_scene.hpp"
#include "scenes/newmenu_scene.hpp"
#include "scenes/practice_range_scene.hpp"
#include "scenes/predator_range_scene.hpp"
#include "scenes/small_game_range_scene.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl {

void registerScenes(SceneRegistry& scenes) {
    scenes.add("Newmenu", 0, buildNewmenu);
    const char* levels[] = {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level8", "Level9"};
    int index = 1;
    for (const char* level : levels) scenes.add(level, index++, buildLevelStandIn);
    scenes.add("NewAnimal", 9, buildNewAnimal);
    scenes.add("LevelSelection", 10, buildLevelSelection);
    scenes.add("GunSelection", 11, buildGunSelection);
    scenes.add("LevelMap", 12, buildLevelMap);
    scenes.add("RigTest", 20, buildPracticeRangeScene);
    scenes.add("StagRange", 30, buildStagRangeScene);
    scenes.add("PredatorRange", 40, buildPredatorRangeScene);
    scenes.add("SmallGameRange", 50, buildSmallGameRangeScene);
    scenes.add("BirdRange", 51, buildBirdRangeScene);
}

}  // namespace tl

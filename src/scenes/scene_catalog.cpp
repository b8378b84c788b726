// The scene list with build indices; scenes not built yet are small stand-ins.
#include "scenes/scene_catalog.hpp"

#include "animals/bird_shared_state.hpp"
#include "core/core_shared_state.hpp"
#include "rig/rig_shared_state.hpp"
#include "scenes/bird_range_scene.hpp"
#include "scenes/level_stand_in_scene.hpp"
#include "scenes/newmenu_scene.hpp"
#include "scenes/practice_range_scene.hpp"
#include "scenes/screen_stand_in_scene.hpp"
#include "scenes/small_game_range_scene.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl {

void registerScenes(SceneRegistry& scenes) {
    scenes.add("Newmenu", 0, buildNewmenu);
    const char* levels[] = {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level8", "Level9"};
    int index = 1;
    for (const char* level : levels) scenes.add(level, index++, buildLevelStandIn);
    const char* screens[] = {"NewAnimal", "LevelSelection", "GunSelection", "LevelMap"};
    for (const char* screen : screens) scenes.add(screen, index++, buildScreenStandIn);
    scenes.add("RigTest", 20, buildPracticeRangeScene);
    scenes.add("StagRange", 30, buildStagRangeScene);
    scenes.add("SmallGameRange", 50, buildSmallGameRangeScene);
    scenes.add("BirdRange", 51, buildBirdRangeScene);
}

void registerGameSharedState() {
    registerCoreSharedState();
    registerRigSharedState();
    registerBirdSharedState();
}

}  // namespace tl

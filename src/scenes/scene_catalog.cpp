// The scene list with build indices.
#include "scenes/scene_catalog.hpp"

#include "scenes/gun_selection_scene.hpp"
#include "scenes/level_map_scene.hpp"
#include "scenes/level_selection_scene.hpp"
#include "scenes/bird_range_scene.hpp"
#include "scenes/level_scenes.hpp"
#include "scenes/new_animal_scene.hpp"
#include "scenes/newmenu_scene.hpp"
#include "scenes/practice_range_scene.hpp"
#include "scenes/predator_range_scene.hpp"
#include "scenes/small_game_range_scene.hpp"
#include "scenes/settings_scene.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl {

// Fills the registry with a name, a build index and a builder function for each scene. The
// builders are only handed over here, not called, so registering creates no scene objects. The
// animal tests' fixture runs this before it loads a scene by name.
void registerScenes(SceneRegistry& scenes) {
    scenes.add("Newmenu", 0, buildNewmenu);
    scenes.add("Level1", 1, buildNightWoodLevel);
    scenes.add("Level2", 2, buildNightFieldLevel);
    scenes.add("Level3", 3, buildLakeLevel);
    scenes.add("Level4", 4, buildHillsLevel);
    scenes.add("Level5", 5, buildMeadowLevel);
    scenes.add("Level6", 6, buildSnowfieldLevel);
    // No "Level7" is registered, so from here the number in the name is one ahead of the index:
    // "Level8" has 7, "Level9" has 8.
    scenes.add("Level8", 7, buildGrasslandLevel);
    scenes.add("Level9", 8, buildSnowPeaksLevel);
    scenes.add("NewAnimal", 9, buildNewAnimal);
    scenes.add("LevelSelection", 10, buildLevelSelection);
    scenes.add("GunSelection", 11, buildGunSelection);
    scenes.add("LevelMap", 12, buildLevelMap);
    scenes.add("Settings", 13, buildSettingsScene);
    // The ranges leave the unbroken run 0 to 13 and take spaced indices from 20 up.
    scenes.add("RigTest", 20, buildPracticeRangeScene);
    scenes.add("StagRange", 30, buildStagRangeScene);
    scenes.add("PredatorRange", 40, buildPredatorRangeScene);
    scenes.add("SmallGameRange", 50, buildSmallGameRangeScene);
    scenes.add("BirdRange", 51, buildBirdRangeScene);
}

}  // namespace tl

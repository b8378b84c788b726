// The builders of the level scenes, one per scene, each in its own file.
#pragma once

namespace tl {

class Scene;

/// "Level1": the night wood (LevelController); wolves and boars, and the map's bears and lion.
void buildNightWoodLevel(Scene& scene);
/// "Level2": the open field at night (Level_2_Controller); rabbits and eagles.
void buildNightFieldLevel(Scene& scene);
/// "Level3": the lake shore (DuckLevelController); ducks by day and night, stags at night.
void buildLakeLevel(Scene& scene);
/// "Level4": the hills (WolfInstantiate); wolves, boars and eagles, each from its own lookout.
void buildHillsLevel(Scene& scene);
/// "Level5": the meadow (StagInstantiate); stags and rabbits, each from its own stand.
void buildMeadowLevel(Scene& scene);
/// "Level6": the snowfield (Level_Controller_Snow); stags and wolves, and the map's eagles and bears.
void buildSnowfieldLevel(Scene& scene);
/// "Level8": the grassland of the map; rabbits, stags and lions, played as authored.
void buildGrasslandLevel(Scene& scene);
/// "Level9": the snowy peaks of the map; stags, bears and lions, played as authored.
void buildSnowPeaksLevel(Scene& scene);

}  // namespace tl

// "LevelMap": the 25-level map with its markers, popups and the map's time limits.
#pragma once

namespace tl {

class Scene;

void buildLevelMap(Scene& scene);

}  // namespace tl

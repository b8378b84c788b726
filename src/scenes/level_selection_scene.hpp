// "LevelSelection": the chosen animal's list of eight levels over the circling hills.
#pragma once

namespace tl {

class Scene;

/// The dispatcher `LevelsChoice` and one object per animal carrying its level
/// screen ("StagLevels" … "DuckLevels"); the stag's is active as the scene
/// stands, so a stored animal outside 0..5 still shows a list with a way back.
void buildLevelSelection(Scene& scene);

}  // namespace tl

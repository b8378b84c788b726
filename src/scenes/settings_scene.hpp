// "Settings": the player's settings screen over the circling view of the hills.
#pragma once

namespace tl {

class Scene;

void buildSettingsScene(Scene& scene);

}  // namespace tl

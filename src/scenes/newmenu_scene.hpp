// The main menu scene.
#pragma once

namespace tl {

class Scene;

void buildNewmenu(Scene& scene);

}  // namespace tl

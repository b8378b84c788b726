// Front-end screens that are not built yet: their name and a way back to the main menu.
#pragma once

namespace tl {

class Scene;

/// A stand-in screen titled with the scene's name, with a "Back" button (and the
/// back key) leading to "Newmenu", so no exit of a level leads nowhere.
void buildScreenStandIn(Scene& scene);

}  // namespace tl

// The animal choice scene "NewAnimal".
#pragma once

namespace tl {

class Scene;

/// The six animals on their own spots around a clearing, the menu camera
/// circling the one on show, and `TestAnimalSel` with its arrows, hunt and back buttons.
void buildNewAnimal(Scene& scene);

}  // namespace tl

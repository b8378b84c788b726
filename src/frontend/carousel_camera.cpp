// newanimalselection: steps that aim the camera, and the quick way back.
#include "frontend/carousel_camera.hpp"

#include "platform/scene/game_context.hpp"

namespace tl {

void newanimalselection::NextAnimal() {
    if (stepNext()) aimCamera();
}

void newanimalselection::PreviousAnimal() {
    if (stepPrevious()) aimCamera();
}

void newanimalselection::PreviousLevel() {
    playClick();
    context().loadScene(kMenuScene);
}

}  // namespace tl

// AnimalSecletion: step button visibility, the closing transition and the slow way back.
#include "frontend/carousel_scene_buttons.hpp"

#include "frontend/menu_transition.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

void AnimalSecletion::onUpdate() {
    showCounter();
    showStepButtons();
}

// Previous hides on the stag, next on the duck; on the stag the next button keeps
// whatever state it had, which is shown unless something hid it.
void AnimalSecletion::showStepButtons() {
    SceneObject* next = nextbtn.get();
    SceneObject* previous = prevbtn.get();
    if (counter <= kLastAnimal - 1 && previous) previous->setActive(true);
    if (counter == kLastAnimal) {
        if (next) next->setActive(false);
    } else if (counter >= 1) {
        if (next) next->setActive(true);
    } else if (previous) {
        previous->setActive(false);
    }
}

void AnimalSecletion::closeTransition() {
    if (Animator* animator = transition.get()) animator->setTrigger(kTransitionEndTrigger);
}

void AnimalSecletion::PreviousLevel() { startRoutine(backToMenu()); }

Routine AnimalSecletion::backToMenu() {
    playClick();
    closeTransition();
    co_await wait(kLeaveDelay);
    app().startBusyIndicator(BusyIndicatorStyle::small);
    context().loadScene(kMenuScene);
}

void AnimalSecletion::remapReferences(const CloneMap& map) {
    AnimalCarousel::remapReferences(map);
    map.remap(transition);
    map.remap(nextbtn);
    map.remap(prevbtn);
}

}  // namespace tl

// The leave of the menu widgets that close with a transition.
#include "frontend/menu_transition.hpp"

#include "platform/scene/game_context.hpp"

namespace tl {

void closeAndLoad(Component& widget, const Handle<Animator>& transition, std::string sceneName, float delaySeconds) {
    if (Animator* animator = transition.get()) animator->setTrigger(kTransitionEndTrigger);
    widget.invokeAfter(delaySeconds, [&widget, name = std::move(sceneName)] { widget.context().loadScene(name); });
}

}  // namespace tl

// TransitionCurtain: darkness from the animator's state time.
#include "frontend/ui_transition.hpp"

#include <algorithm>

#include "frontend/menu_transition.hpp"
#include "platform/gui/gui.hpp"
#include "platform/scene/clone_map.hpp"

namespace tl {

// The curtain keeps no timer of its own: the animator's time in the closed state becomes an
// opacity, and onGui draws one rectangle with it. Without an animator, or in another state, the
// opacity is 0 and nothing is drawn.
float TransitionCurtain::darkness() const {
    const Animator* animator = transition.get();
    if (!animator || animator->currentState() != kClosedState) return 0.0f;
    if (fadeSeconds <= 0.0f) return 1.0f;
    // With fadeSeconds 2, half a second gives 0.25; from 2 s on the result stays 1.
    return std::clamp(animator->stateTime() / fadeSeconds, 0.0f, 1.0f);
}

void TransitionCurtain::onGui() {
    const float dark = darkness();
    if (dark <= 0.0f) return;
    Gui& g = gui();
    // Colour and matrix are state of the Gui itself, so both are put back after drawing.
    const Color kept = g.color();
    const Mat4 keptMatrix = g.matrix();
    // Identity, since the rectangle below is measured in screen pixels.
    g.setMatrix(Mat4(1.0f));
    g.setColor({0.0f, 0.0f, 0.0f, dark});
    g.drawTexture({0, 0, static_cast<float>(g.screenWidth()), static_cast<float>(g.screenHeight())}, curtain);
    g.setColor(kept);
    g.setMatrix(keptMatrix);
}

void TransitionCurtain::remapReferences(const CloneMap& map) { map.remap(transition); }

void addCurtainStates(Animator& animator) {
    animator.addState(TransitionCurtain::kOpenState);
    animator.addState(TransitionCurtain::kClosedState);
    animator.addTransition({TransitionCurtain::kOpenState, kTransitionEndTrigger, TransitionCurtain::kClosedState, 0.0f});
}

}  // namespace tl

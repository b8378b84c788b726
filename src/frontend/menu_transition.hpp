// The leave of the menu widgets that close with a transition: trigger "end", then load a scene after a delay.
#pragma once

#include <string>

#include "platform/animation/animator.hpp"
#include "platform/scene/handle.hpp"

namespace tl {

class Component;

/// The trigger that plays a scene's closing transition.
inline constexpr const char* kTransitionEndTrigger = "end";

/// Sets "end" on `transition` (when the scene has one) and asks for `sceneName`
/// `delaySeconds` of game time later, whatever the transition does meanwhile.
/// Each call schedules its own load.
void closeAndLoad(Component& widget, const Handle<Animator>& transition, std::string sceneName, float delaySeconds);

}  // namespace tl

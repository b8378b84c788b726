// Lets tools turn the player's view at an object: the player's look component implements it.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

class ViewAimer {
public:
    virtual ~ViewAimer() = default;
    /// Turns the view so that its centre points at `target`'s centre.
    virtual void aimViewAt(SceneObject& target) = 0;
};

}  // namespace tl

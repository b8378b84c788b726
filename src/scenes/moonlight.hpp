// Moonlight: a cool light that shines only while the level shows its night sky, so hunted animals stand out at night.
#pragma once

#include "platform/render/material.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class Scene;

/// Sits on an object with a directional `Light`; every frame the light is on exactly
/// while the render settings' sky is `nightSky`. Drawing only: nothing else reads it.
class Moonlight : public ComponentOf<Moonlight> {
public:
    MaterialRef nightSky;

    void onLateUpdate() override;
    const char* typeName() const override { return "Moonlight"; }
};

/// A moon high behind the player's usual view, for the level whose night sky is `nightSky`.
void placeMoonlight(Scene& scene, const MaterialRef& nightSky);

}  // namespace tl

// LevelController: the set-up of "Level1", the wood where wolves and boars are hunted at night.
#pragma once

#include "level/level_setup.hpp"
#include "level/night_vision_switch.hpp"
#include "platform/render/material.hpp"

namespace tl {

class LevelController : public ComponentOf<LevelController, NightVisionSwitch> {
public:
    /// Not used: the wood's day sky is the scene's own.
    MaterialRef skyboxday;
    MaterialRef skyboxnight;
    Handle<SceneObject> wolfnight1, wolfnight2, wolfnight3, wolfnight4, wolfnight5, wolfnight6, wolfnight7;
    Handle<SceneObject> boar1, boar2, boar3, boar4, boar5, boar6;
    Handle<SceneObject> mainlight;
    Handle<SceneObject> rocks;

    void onStart() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "LevelController"; }
};

}  // namespace tl

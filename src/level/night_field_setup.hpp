// Level_2_Controller: the set-up of "Level2", the open field where rabbits and eagles are hunted at night.
#pragma once

#include "level/level_setup.hpp"
#include "level/night_vision_switch.hpp"
#include "platform/render/material.hpp"

namespace tl {

class Level_2_Controller : public ComponentOf<Level_2_Controller, NightVisionSwitch> {
public:
    MaterialRef skyboxnight;
    Handle<SceneObject> mainlight;
    Handle<SceneObject> Rabbit1, Rabbit2, Rabbit3, Rabbit4, Rabbit5, Rabbit6, Rabbit7, Rabbit8;
    Handle<SceneObject> Eagle1, Eagle2, Eagle3, Eagle4, Eagle5, Eagle6, Eagle7, Eagle8, Eagle9, Eagle10;

    void onStart() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Level_2_Controller"; }
};

}  // namespace tl

// Level_Controller_Snow: the set-up of "Level6", the snowfield: stags or wolves, and the goggles on every level.
#pragma once

#include "level/level_setup.hpp"
#include "level/night_vision_switch.hpp"

namespace tl {

class Level_Controller_Snow : public ComponentOf<Level_Controller_Snow, NightVisionSwitch> {
public:
    Handle<SceneObject> stagcampoint, WolfCamPoint;
    Handle<SceneObject> playerTransform;
    Handle<SceneObject> Stag1, Stag2, Stag3, Stag4;
    Handle<SceneObject> Wolf1, Wolf2, Wolf3, Wolf4, Wolf5, Wolf6;

    void onStart() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Level_Controller_Snow"; }
};

}  // namespace tl

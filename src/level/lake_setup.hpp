// DuckLevelController: the set-up of "Level3", the lake shore: ducks by day or night, stags at night.
#pragma once

#include "level/level_setup.hpp"
#include "level/night_vision_switch.hpp"
#include "platform/render/material.hpp"

namespace tl {

class DuckLevelController : public ComponentOf<DuckLevelController, NightVisionSwitch> {
public:
    MaterialRef skyboxday;
    MaterialRef skyboxnight;
    Handle<SceneObject> Duck1, Duck2, Duck3, Duck4, Duck5, Duck6, Duck7, Duck8, Duck9, Duck10, Duck11, Duck12;
    Handle<SceneObject> Stag1, Stag2, Stag3, Stag4, Stag5, Stag6, Stag7;
    Handle<SceneObject> mainlight;
    /// Props that go with the duck levels and with the stag levels.
    Handle<SceneObject> DuckTree;
    Handle<SceneObject> StagTree;

    void onStart() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "DuckLevelController"; }
};

}  // namespace tl

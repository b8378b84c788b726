// WolfInstantiate: the set-up of "Level4", the hills: wolves, boars or eagles, each hunted from its own lookout.
#pragma once

#include "level/level_setup.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class WolfInstantiate : public ComponentOf<WolfInstantiate> {
public:
    /// Not used: the hills keep their own sky.
    MaterialRef skyboxday;
    MaterialRef skyboxnight;
    Handle<SceneObject> wolf1, wolf2, wolf3;
    Handle<SceneObject> boar1, boar2, boar3, boar4, boar5, boar6, boar7, boar8;
    Handle<SceneObject> eagle1, eagle2, eagle3, eagle4, eagle5, eagle6, eagle7, eagle8, eagle9, eagle10, eagle11,
        eagle12;
    /// Where the player stands for each family; `BoarCamPoint2` is not used.
    Handle<SceneObject> wolfcampoint, BoarCamPoint1, BoarCamPoint2, eagle1campoint, eagle1campoint2;
    Handle<SceneObject> player;

    void onStart() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "WolfInstantiate"; }
};

}  // namespace tl

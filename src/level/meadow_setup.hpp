// StagInstantiate: the set-up of "Level5", the meadow: stags or rabbits, each hunted from its own stand.
#pragma once

#include "level/level_setup.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class StagInstantiate : public ComponentOf<StagInstantiate> {
public:
    Handle<SceneObject> Stag1, Stag2, Stag3, Stag4, Stag5, Stag6, Stag7, Stag8, Stag9, Stag10;
    Handle<SceneObject> Rabbit0, Rabbit1, Rabbit2, Rabbit3, Rabbit4, Rabbit5, Rabbit6, Rabbit7, Rabbit8, Rabbit9,
        Rabbit10;
    Handle<SceneObject> campoint1, campoint2, Rabbitcampoint, Rabbitcampoint2;
    Handle<SceneObject> player;

    void onStart() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "StagInstantiate"; }
};

}  // namespace tl

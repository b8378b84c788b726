// LevelsChoice: shows the chosen animal's level list and clears every per-animal level flag when the list scene starts.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

class LevelsChoice : public ComponentOf<LevelsChoice> {
public:
    /// The objects carrying the six level screens, in the order of "SelectedAnimal".
    Handle<SceneObject> staglevel;
    Handle<SceneObject> rabbitlevel;
    Handle<SceneObject> wolflevel;
    Handle<SceneObject> boarlevel;
    Handle<SceneObject> eaglelevel;
    Handle<SceneObject> ducklevel;

    /// Activates the screen of the stored animal and deactivates the other five;
    /// a stored value outside 0..5 leaves them as the scene has them. Then all 48
    /// per-animal flags are written 0, whatever the value.
    void onStart() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "LevelsChoice"; }
};

}  // namespace tl

// AS_ActionCamera: the bullet camera, as far as target damage meets it: what it frames.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

/// The scene's bullet camera. Target damage hands it the dead body to frame.
class AS_ActionCamera : public ComponentOf<AS_ActionCamera> {
public:
    /// The object the camera frames.
    Handle<SceneObject> ObjectTarget;
    /// The living target the camera was following; its dead body's root bone takes over.
    Handle<SceneObject> ObjectTargetRoot;

    const char* typeName() const override { return "AS_ActionCamera"; }
};

}  // namespace tl

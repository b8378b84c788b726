// DummyTarget: a practice target that stands itself up again after it was knocked over.
#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Watches `Target`: once it has been knocked out of its pose, puts it back 5 s later.
class DummyTarget : public ComponentOf<DummyTarget> {
public:
    static constexpr float kStandUpDelay = 5.0f;

    Handle<SceneObject> Target;
    Vec3 positionTemp{0.0f};
    Quat rotationTemp = identityRotation();
    float timeTemp = 0.0f;
    /// The target is knocked over.
    bool hited = false;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "DummyTarget"; }
};

}  // namespace tl

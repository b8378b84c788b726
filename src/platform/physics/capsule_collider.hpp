// Capsule collider: a radius around a segment along one of the object's axes; `height`
// runs tip to tip and is never less than the diameter.
#pragma once

#include "platform/physics/collider.hpp"

namespace tl {

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  ///< 0 x, 1 y, 2 z of the object

    ShapeDesc shape() const override {
        ShapeDesc s;
        s.type = ShapeType::capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.axis = direction;
        return s;
    }
    const char* typeName() const override { return "CapsuleCollider"; }
};

}  // namespace tl

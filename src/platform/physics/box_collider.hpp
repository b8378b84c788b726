// Box collider: full edge lengths in the object's frame, turned and scaled with the object.
#pragma once

#include "platform/physics/collider.hpp"

namespace tl {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    Vec3 size{1.0f};

    ShapeDesc shape() const override {
        ShapeDesc s;
        s.type = ShapeType::box;
        s.center = center;
        s.halfExtents = size * 0.5f;
        return s;
    }
    const char* typeName() const override { return "BoxCollider"; }
};

}  // namespace tl

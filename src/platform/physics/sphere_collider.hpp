// Sphere collider: a radius around the object's centre (scaled by its largest scale axis).
#pragma once

#include "platform/physics/collider.hpp"

namespace tl {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    float radius = 0.5f;

    ShapeDesc shape() const override {
        ShapeDesc s;
        s.type = ShapeType::sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
    const char* typeName() const override { return "SphereCollider"; }
};

}  // namespace tl

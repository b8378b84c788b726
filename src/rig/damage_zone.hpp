// DamageZone: a hit zone that wounds the `Status` of the object it belongs to.
#pragma once

#include "rig/hit_zone.hpp"

namespace tl {

/// On a collider of a damageable target: each bullet that meets it takes `Damage`
/// hit points from the `Status` on its `RootObject` and pushes along the bullet's
/// flight with `Push` (an impulse, newton-seconds) should the target die of it.
class DamageZone : public ComponentOf<DamageZone, AS_BulletHiter> {
public:
    int Damage = 1;
    float Push = 150.0f;

    void OnHit(const RayHit& hit, AS_Bullet& bullet) override;
    const char* typeName() const override { return "DamageZone"; }
};

}  // namespace tl

// Hit_Normal: a hit zone for things that only sound when shot.
#pragma once

#include "rig/hit_zone.hpp"

namespace tl {

class Hit_Normal : public ComponentOf<Hit_Normal, AS_BulletHiter> {
public:
    void OnHit(const RayHit& hit, AS_Bullet& bullet) override;
    const char* typeName() const override { return "Hit_Normal"; }
};

}  // namespace tl

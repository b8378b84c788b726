// A hit zone for things that only sound when shot.
#pragma once

#include "rig/as_bullet_hiter.hpp"

namespace tl {

class Hit_Normal : public ComponentOf<Hit_Normal, AS_BulletHiter> {
public:
    void OnHit(const RayHit& hit, AS_Bullet& bullet) override;
    const char* typeName() const override { return "Hit_Normal"; }
};

}  // namespace tl

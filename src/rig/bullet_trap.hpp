// BulletHit: a scene piece that soaks up bullets touching it and says a bullet hit it.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

/// Class-level value of `BulletHit`.
struct BulletHitState {
    /// A bullet has touched a `BulletHit` object since one started.
    static bool hitbullet;

    static void reset();
};

/// Destroys a bullet that collides with its object and raises `hitbullet`.
class BulletHit : public ComponentOf<BulletHit> {
public:
    void onStart() override;
    void onCollisionBegin(const Collision& collision) override;
    const char* typeName() const override { return "BulletHit"; }
};

}  // namespace tl

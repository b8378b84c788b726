// Scene pieces that soak up bullets which touch them physically, and a practice target that stands itself up again.
#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Class-level value of `BulletHit`.
struct BulletHitState {
    /// A bullet has touched a `BulletHit` object since one started.
    static inline bool hitbullet = false;

    static void reset();
};

/// Destroys a bullet that collides with its object and raises `hitbullet`.
class BulletHit : public ComponentOf<BulletHit> {
public:
    void onStart() override;
    void onCollisionBegin(const Collision& collision) override;
    const char* typeName() const override { return "BulletHit"; }
};

/// Destroys a bullet that collides with its object.
class Bulletdestroy : public ComponentOf<Bulletdestroy> {
public:
    void onCollisionBegin(const Collision& collision) override;
    const char* typeName() const override { return "Bulletdestroy"; }
};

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

// AS_BulletHiter: base of every hit zone: what a bullet finds on an object that reacts to being shot.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class AS_Bullet;
class SceneObject;
struct RayHit;

class AS_BulletHiter : public ComponentOf<AS_BulletHiter> {
public:
    static constexpr float kSoundLifetime = 3.0f;

    /// Where on the zone the bullet hit or will hit, relative to the zone object's position.
    Vec3 PositionFocusOffset{0.0f};
    /// Impact effect of this zone (a template).
    Handle<SceneObject> ParticleHit;
    /// The object the zone belongs to; the zone's own object unless the scene sets one.
    Handle<SceneObject> RootObject;
    std::vector<AudioClipRef> Sounds;

    /// A bullet met this zone. Each zone does its own step, then the base's.
    virtual void OnHit(const RayHit& hit, AS_Bullet& bullet);
    /// Plays one of `Sounds` at `point` from a short-lived "SoundHit" object.
    void AddAudio(const Vec3& point);

    void onWake() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "AS_BulletHiter"; }
};

}  // namespace tl

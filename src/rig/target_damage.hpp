// Status: a target with hit points that dies into a ragdoll copy of its pose and counts in GUI_Score.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class AS_ActionCamera;
class Transform;

/// Takes damage through `ApplyDamage`; at `hp` ≤ 0 it is replaced by one of its
/// `deadbody` templates, posed bone by bone as the target stood, thrown by the last
/// damage's impulse and removed after `kDeadBodyLifetime` seconds.
class Status : public ComponentOf<Status> {
public:
    static constexpr float kDeadBodyLifetime = 5.0f;

    /// Dead-body (ragdoll) templates; one is chosen per death.
    std::vector<Handle<SceneObject>> deadbody;
    /// The bone that takes the killing impulse and that the bullet camera frames.
    std::string deadbodyRootName = "Root";
    std::vector<AudioClipRef> hitsound;
    int hp = 100;
    /// Impulse of the last damage, given to the dead body's root bone.
    Vec3 velositydamage{0.0f};
    Handle<SceneObject> loadingText;
    /// The scene's bullet camera, found at death.
    Handle<AS_ActionCamera> actioncam;

    /// Dies with a template drawn at random once `hp` ≤ 0.
    void ApplyDamage(int damage, const Vec3& velosity);
    /// Dies with template `deadIndex` once `hp` ≤ 0.
    void ApplyDamage(int damage, const Vec3& velosity, int deadIndex);
    /// Replaces the target by dead body `index`; an index outside the templates does
    /// nothing, so the target stays and the next damage tries again. A target already
    /// replaced in this frame is not replaced again.
    void Dead(int index);
    /// Gives `dst` and its namesake descendants the world pose and velocity of `src`'s.
    void CopyTransformsRecurse(const Transform& src, SceneObject& dst);
    /// Loads the scene "Game".
    void PlayGame();

    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Status"; }
};

}  // namespace tl

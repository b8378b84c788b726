// Rabbit_Controller: a rabbit that hops round the three stops tagged "target1" … "target3" until it is shot.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Roams the tour way3, way1, way2 with "run" at `Speed`, moving its own object and
/// keeping `Myself` (the animated model) on the ground. Its key is its own object's
/// name; it ignores the shot alarm.
class Rabbit_Controller : public ComponentOf<Rabbit_Controller> {
public:
    static constexpr const char* kTravelClip = "run";

    Handle<SceneObject> Myself;
    float Speed = 3.0f;
    /// Declared, not read.
    float runspeed = 3.0f;
    /// Declared, not read.
    AudioClipRef footstepSound;
    Vec3 targetPosition{0.0f};
    /// Declared, not read.
    float timethink = 0.0f;
    /// The current roaming stop.
    Handle<SceneObject> player;
    int path = 0;
    int way1 = 0;
    int way2 = 0;
    int way3 = 0;
    std::string objname;
    bool animstatus = true;
    bool death = false;
    // Declared and never read; the start step writes some of them.
    Handle<SceneObject> myplayer;
    float distance = 0.0f;
    Handle<SceneObject> attackpoint1;
    Handle<SceneObject> attackpoint;
    bool runattack1 = true;
    bool runattack2 = false;
    Vec3 attackposition{0.0f};
    int point = 0;
    Vec3 desiredPos{0.0f};
    Vec3 originalPos{0.0f};
    AudioClipRef deathsound;

    /// Nothing starts it: 3 s later, were the rabbit alive, it would fail the mission and stop time.
    Routine waitfordeath();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Rabbit_Controller"; }

private:
    bool checkHit();

    GroundFollower ground_;
};

}  // namespace tl

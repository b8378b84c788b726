// BearEnemy1: a roaming bear that, once a shot is fired, charges the hunter whenever he is within 50 units and bites.
#pragma once

#include <string>
#include <vector>

#include "animals/blocks/ground_following.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Roams the stops tagged "target1" … "target3" on the ground. It reacts to the shot
/// without a delay; of its attack-point fields only the start step writes any.
class BearEnemy1 : public ComponentOf<BearEnemy1> {
public:
    /// The bear charges while the hunter is closer than this; farther, it roams.
    static constexpr float kAlarmDistance = 50.0f;
    /// Within this the bear bites.
    static constexpr float kBiteReach = 5.0f;
    /// Delay of `waitfordeath`, which nothing starts.
    static constexpr float kFatalBite = 3.0f;

    /// The model: clips play, the collider goes off and the ground is followed here.
    Handle<SceneObject> Myself;
    float Speed = 3.0f;
    /// Chase speed.
    float runspeed = 3.0f;
    /// Not read.
    std::vector<AudioClipRef> footstepSound;
    Vec3 targetPosition{0.0f};
    /// Not read.
    int timethink = 0;
    /// The current roaming stop.
    Handle<SceneObject> player;
    int path = 0;
    int way1 = 0;
    int way2 = 0;
    int way3 = 0;
    std::string objname;
    bool animstatus = true;
    bool death = false;
    /// The hunter.
    Handle<SceneObject> myplayer;
    AudioClipRef deathsound;
    /// From `Myself` to `myplayer`, measured on every frame after the shot.
    float distance = 0.0f;
    // Attack-point fields: the start step writes `point`, `runattack1` and `runattack2`; nothing reads any of them.
    int attackpoint1 = 0;
    int attackpoint = 0;
    bool runattack1 = true;
    bool runattack2 = false;
    Vec3 attackposition{0.0f};
    int point = 0;
    Vec3 desiredPos{0.0f};
    Vec3 originalPos{0.0f};

    /// Would fail the mission and stop time 3 s on unless the bear were dead; nothing starts it.
    Routine waitfordeath();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "BearEnemy1"; }

private:
    /// True when the bear died this frame.
    bool checkHit();
    void onAlarm();
    void play(std::string_view clip) const;

    GroundFollower ground_;
};

}  // namespace tl

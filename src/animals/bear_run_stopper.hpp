// BearEnemy: a roaming bear that, alarmed within 80 units, runs two attack points and charges; its bite ends the run.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Roams the stops tagged "target1" … "target3" on its own object's height (it does
/// not follow the ground) and counts nothing when it dies.
class BearEnemy : public ComponentOf<BearEnemy> {
public:
    /// The shot is acted on while the hunter is closer than this; farther, the bear roams.
    static constexpr float kAlarmDistance = 80.0f;
    /// Within this the bear bites and the run stops unless it dies first.
    static constexpr float kBiteReach = 3.0f;
    static constexpr float kAttackPointSpeed = 4.0f;
    static constexpr float kChargeSpeed = 6.0f;
    /// How long a bite lasts before it stops the run.
    static constexpr float kFatalBite = 2.0f;

    /// The model: clips play and the collider goes off here; movement is the own object's.
    Handle<SceneObject> Myself;
    float Speed = 3.0f;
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
    /// From `Myself` to `myplayer`, measured on every frame of the alarm.
    float distance = 0.0f;
    /// Both attack points are behind: the charge is under way.
    bool playertarget = false;
    /// Not read.
    int attackpoint1 = 0;
    /// Number of the current attack point's tag ("Attack" + it).
    int attackpoint = 0;
    /// The first attack point is still to be drawn.
    bool runattack1 = true;
    /// The second attack point is to be drawn.
    bool runattack2 = false;
    Vec3 attackposition{0.0f};
    /// 0 = no attack point yet, 1 = the first, 2 = the second.
    int point = 0;
    /// Not read.
    Vec3 desiredPos{0.0f};
    Vec3 originalPos{0.0f};

    /// 2 s after a bite frame: unless the bear is dead by then, the run stops and fails.
    Routine waitfordeath();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "BearEnemy"; }

private:
    /// True when the bear died this frame.
    bool checkHit();
    void onAlarm();
    void runAttackPoints();
    void charge();
    void play(std::string_view clip) const;
};

}  // namespace tl

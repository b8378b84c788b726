// LionController: a lion that patrols, stands alert at the first shot, then runs two attack points and claws the hunter.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "animals/blocks/timed_waits.hpp"
#include "animals/blocks/travel_leg.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

class LionController : public ComponentOf<LionController>, public PatrolWaits<LionController> {
public:
    static constexpr float kAlarmDelay = 2.0f;
    /// The bite distance the lion gets when the scene leaves it at the radius or below.
    static constexpr float kReachableBite = 3.5f;

    float moveSpeed = 3.0f;
    float runSpeed = 3.0f;
    float rotationSpeed = 3.0f;
    Handle<SceneObject> starttarget;
    Handle<SceneObject> target2;
    Handle<SceneObject> target3;
    Handle<SceneObject> target4;
    Handle<SceneObject> myTransform;
    /// The hunter, chased once the attack points are behind.
    Handle<SceneObject> player;
    float distance = 0.0f;
    bool starttar = true;
    float number = 0.0f;
    /// Index of the current attack point, 1 or 2; 3 is the chase.
    float attacknumber = 1.0f;
    std::string transformname;
    bool bulletfire = false;
    bool death = false;
    bool animstate = true;
    bool attackmode = false;
    Handle<SceneObject> attackpoint1;
    Handle<SceneObject> attackpoint2;
    AudioClipRef deathsound;
    /// The lion claws the hunter closer than this. It stops running at the arrival
    /// radius (3), so a distance at or below it could never be reached: the lion
    /// would stand in front of the hunter for ever. Such a value (the unset 0
    /// included) is raised to `kReachableBite` when the lion starts.
    float attackdistance = kReachableBite;

    /// `bulletfire` at once, `attackmode` after 2 s.
    Routine Waitlook();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "LionController"; }

private:
    void checkAlarm();
    void checkHit();
    void attack();
    void chase(const Mover& m);
    Mover mover() const;

    GroundFollower ground_;
};

}  // namespace tl

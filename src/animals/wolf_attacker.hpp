// Wolf_Controller: a wolf that patrols, looks round at the first shot, then runs five attack points and bites the hunter.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "animals/blocks/timed_waits.hpp"
#include "animals/blocks/travel_leg.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

class Wolf_Controller : public ComponentOf<Wolf_Controller>, public PatrolWaits<Wolf_Controller> {
public:
    static constexpr float kAlarmDelay = 3.0f;
    /// The wolf runs at the hunter beyond this distance and bites inside it.
    static constexpr float kBiteReach = 4.0f;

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
    /// Index of the current attack point, 1 to 5; 6 is the chase.
    float attacknumber = 1.0f;
    std::string transformname;
    bool bulletfire = false;
    bool death = false;
    bool animstate = true;
    bool attackmode = false;
    Handle<SceneObject> attackpoint1;
    Handle<SceneObject> attackpoint2;
    Handle<SceneObject> attackpoint3;
    Handle<SceneObject> attackpoint4;
    Handle<SceneObject> attackpoint5;
    AudioClipRef deathsound;

    /// `bulletfire` at once, `attackmode` after 3 s.
    Routine Waitlook();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Wolf_Controller"; }

private:
    void checkAlarm();
    void checkHit();
    void attack();
    void chase(const Mover& m);
    Mover mover() const;

    GroundFollower ground_;
};

}  // namespace tl

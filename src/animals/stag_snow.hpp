// Stag_Controller_Snow: a snow-level stag that takes the shot alarm only within 25 units of the hunter, patrols through its alert, then flees.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "animals/blocks/timed_waits.hpp"
#include "animals/blocks/travel_leg.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class Hit_Body;
class Hit_Head;
class SceneObject;

class Stag_Controller_Snow : public ComponentOf<Stag_Controller_Snow>, public PatrolWaits<Stag_Controller_Snow> {
public:
    static constexpr float kAlarmDelay = 4.0f;
    /// The shot alarm reaches a snow stag only while the hunter is nearer than this.
    static constexpr float kHearingDistance = 25.0f;

    float moveSpeed = 3.0f;
    float runSpeed = 3.0f;
    float rotationSpeed = 3.0f;
    Handle<SceneObject> starttarget;
    Handle<SceneObject> target2;
    Handle<SceneObject> target3;
    Handle<SceneObject> target4;
    Handle<SceneObject> myTransform;
    /// The hunter, whose distance gates the alarm.
    Handle<SceneObject> player;
    float distance = 0.0f;
    bool starttar = true;
    float number = 0.0f;
    float runnumber = 1.0f;
    std::string transformname;
    bool bulletfire = false;
    bool death = false;
    bool animstate = true;
    bool runmode = false;
    Handle<SceneObject> runpoint1;
    Handle<SceneObject> runpoint2;
    Handle<SceneObject> runpoint3;
    AudioClipRef deathsound;
    /// Distance from this object to `player`, measured every live frame.
    float playerdistance = 0.0f;
    /// Set at start and never read.
    bool walkmode = true;
    Handle<Hit_Body> bodyhit;
    Handle<Hit_Head> headhit;
    bool headshoot = false;
    bool bodyshoot = false;
    Handle<SceneObject> labelobject;

    /// `bulletfire` at once, `runmode` after 4 s.
    Routine Waitlook();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Stag_Controller_Snow"; }

private:
    void checkAlarm();
    bool checkHit();
    void flee();
    Mover mover() const;

    GroundFollower ground_;
};

}  // namespace tl

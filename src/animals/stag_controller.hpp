// Stag_Controller: a stag that patrols its waypoints, stops to look at the first shot, then flees along its run points.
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

class Stag_Controller : public ComponentOf<Stag_Controller>, public PatrolWaits<Stag_Controller> {
public:
    static constexpr float kAlarmDelay = 3.0f;

    float moveSpeed = 3.0f;
    float runSpeed = 3.0f;
    float rotationSpeed = 3.0f;
    Handle<SceneObject> starttarget;
    Handle<SceneObject> target2;
    Handle<SceneObject> target3;
    Handle<SceneObject> target4;
    Handle<SceneObject> myTransform;
    /// Not used by this class.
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
    Handle<Hit_Body> bodyhit;
    Handle<Hit_Head> headhit;
    bool headshoot = false;
    bool bodyshoot = false;
    Handle<SceneObject> labelobject;

    /// `bulletfire` at once, `runmode` after 3 s.
    Routine Waitlook();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Stag_Controller"; }

private:
    /// True when the frame ends here (a dead stag hears the shot and does nothing more).
    bool checkAlarm();
    bool checkHit();
    void flee();
    Mover mover() const;

    GroundFollower ground_;
};

}  // namespace tl

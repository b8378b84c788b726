// Bear_Controller_Snow: a bear that patrols, hears the shot only within 50 units, then comes straight at the hunter and bites.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "animals/blocks/timed_waits.hpp"
#include "animals/blocks/travel_leg.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

class Bear_Controller_Snow : public ComponentOf<Bear_Controller_Snow>, public PatrolWaits<Bear_Controller_Snow> {
public:
    static constexpr float kAlarmDelay = 2.0f;
    /// The shot is heard only while the hunter is closer than this.
    static constexpr float kHearingDistance = 50.0f;
    /// The bear runs at the hunter beyond this distance and bites inside it.
    static constexpr float kBiteReach = 3.0f;

    float moveSpeed = 3.0f;
    float runSpeed = 3.0f;
    float rotationSpeed = 3.0f;
    Handle<SceneObject> starttarget;
    Handle<SceneObject> target2;
    Handle<SceneObject> target3;
    Handle<SceneObject> target4;
    Handle<SceneObject> myTransform;
    /// The hunter: heard within 50 units, then chased.
    Handle<SceneObject> player;
    float distance = 0.0f;
    bool starttar = true;
    float number = 0.0f;
    std::string transformname;
    bool bulletfire = false;
    bool death = false;
    bool animstate = true;
    /// The chase is under way.
    bool runmode = false;
    AudioClipRef deathsound;
    /// From the behaviour's own object to `player`, measured every frame.
    float playerdistance = 0.0f;
    /// Not read.
    bool walkmode = true;

    /// `bulletfire` at once, `runmode` after 2 s.
    Routine Waitlook();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Bear_Controller_Snow"; }

private:
    void checkAlarm();
    /// True when the bear died this frame.
    bool checkHit();
    void chase();
    Mover mover() const;

    GroundFollower ground_;
};

}  // namespace tl

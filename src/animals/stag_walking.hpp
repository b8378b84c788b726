// StagController_Walking: a stag that patrols its waypoints until it is shot; it ignores the shot alarm.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "animals/blocks/timed_waits.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

// The class holds the patrol's settings and progress, the two hit zones and the flags that end it
// all. The shared patrol and kill helpers receive the whole object and work on these public
// fields, while the private hit test decides each frame which of them runs.
class Hit_Body;
class Hit_Head;
class SceneObject;

class StagController_Walking : public ComponentOf<StagController_Walking>,
                               public PatrolWaits<StagController_Walking> {
public:
    float moveSpeed = 3.0f;
    float rotationSpeed = 3.0f;
    Handle<SceneObject> starttarget;
    Handle<SceneObject> target2;
    Handle<SceneObject> target3;
    Handle<SceneObject> target4;
    Handle<SceneObject> myTransform;
    /// Declared, not used.
    Handle<SceneObject> player;
    float distance = 0.0f;
    bool starttar = true;
    float number = 0.0f;
    /// Declared, not used.
    float runnumber = 1.0f;
    // Copied from `myTransform` once at start; without a transform it keeps its earlier value, and
    // a later rename is not picked up.
    std::string transformname;
    bool death = false;
    bool animstate = true;
    AudioClipRef deathsound;
    Handle<Hit_Body> bodyhit;
    Handle<Hit_Head> headhit;
    // Seeded from the head zone at start, when there is one.
    bool headshoot = false;
    bool bodyshoot = false;
    Handle<SceneObject> labelobject;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "StagController_Walking"; }

private:
    // True when a hit was found and passed to killStag.
    bool checkHit();

    GroundFollower ground_;
};

}  // namespace tl

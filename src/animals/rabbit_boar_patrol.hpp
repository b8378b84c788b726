// The patrol that Rabbit_ControllerNew and BoarController_Walk share: fields, frame and death; they differ in clips, waits and start.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "animals/blocks/timed_waits.hpp"
#include "animals/blocks/waypoint_patrol.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// A harmless animal on a waypoint patrol: it ignores the shot alarm and dies of the first
/// body hit on an object named like its key `transformname`. Each frame: ground following
/// of `myTransform`; nothing more while the run is not live or once dead; the death on a
/// hit; otherwise one frame of the patrol with the class's plan.
class SmallGamePatrol : public Component, public PatrolWaits<SmallGamePatrol> {
public:
    float moveSpeed = 3.0f;
    float rotationSpeed = 3.0f;
    Handle<SceneObject> starttarget;
    Handle<SceneObject> target2;
    Handle<SceneObject> target3;
    Handle<SceneObject> target4;
    Handle<SceneObject> myTransform;
    /// Declared, not read.
    Handle<SceneObject> player;
    float distance = 0.0f;
    bool starttar = true;
    float number = 0.0f;
    std::string transformname;
    bool death = false;
    bool animstate = true;
    AudioClipRef deathsound;

    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;

protected:
    /// The class's travel and idle clips and its five waits.
    virtual const PatrolPlan& plan() const = 0;

private:
    bool checkHit();

    GroundFollower ground_;
};

}  // namespace tl

// Wolf_Controller_New: a wolf that patrols its waypoints until it is shot, deaf to the shots around it.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "animals/blocks/timed_waits.hpp"
#include "animals/blocks/travel_leg.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

class Wolf_Controller_New : public ComponentOf<Wolf_Controller_New>, public PatrolWaits<Wolf_Controller_New> {
public:
    float moveSpeed = 3.0f;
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
    std::string transformname;
    bool death = false;
    bool animstate = true;
    AudioClipRef deathsound;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Wolf_Controller_New"; }

private:
    /// True when the wolf died this frame.
    bool checkHit();
    Mover mover() const;

    GroundFollower ground_;
};

}  // namespace tl

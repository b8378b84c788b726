// StagHeadShoot_Controller: a stag on its own object that walks a four-point round from the start, with no first leg; it ignores the shot alarm.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "animals/blocks/timed_waits.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class Hit_Body;
class Hit_Head;
class SceneObject;

class StagHeadShoot_Controller : public ComponentOf<StagHeadShoot_Controller>,
                                 public PatrolWaits<StagHeadShoot_Controller> {
public:
    float moveSpeed = 3.0f;
    float rotationSpeed = 3.0f;
    /// The round's home point, visited last: target2, target3, target4, target1, …
    Handle<SceneObject> target1;
    Handle<SceneObject> target2;
    Handle<SceneObject> target3;
    Handle<SceneObject> target4;
    /// Replaced by the behaviour's own object at start.
    Handle<SceneObject> myTransform;
    float distance = 0.0f;
    float number = 1.0f;
    std::string transformname;
    bool death = false;
    bool animstate = true;
    AudioClipRef deathsound;
    Handle<Hit_Body> bodyhit;
    Handle<Hit_Head> headhit;
    bool headshoot = false;
    bool bodyshoot = false;
    Handle<SceneObject> labelobject;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "StagHeadShoot_Controller"; }

private:
    bool checkHit();

    GroundFollower ground_;
};

}  // namespace tl

// Wolf_Idle: a wolf that stands where the scene put it, showing its default clip, until it is shot.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Of its fields only `myTransform`, `transformname`, `death`, `animstate` and
/// `deathsound` take part; the others belong to an alarm that nothing starts.
class Wolf_Idle : public ComponentOf<Wolf_Idle> {
public:
    /// Delay of `Waitlook`, which nothing starts.
    float waittime = 4.0f;
    float runSpeed = 3.0f;
    float rotationSpeed = 3.0f;
    Handle<SceneObject> myTransform;
    Handle<SceneObject> player;
    float distance = 0.0f;
    float attacknumber = 1.0f;
    std::string transformname;
    bool bulletfire = false;
    bool death = false;
    bool animstate = true;
    bool attackmode = false;
    AudioClipRef deathsound;

    /// `bulletfire` at once, `attackmode` after `waittime`. Never started by the wolf itself.
    Routine Waitlook();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Wolf_Idle"; }

private:
    void checkHit();

    GroundFollower ground_;
};

}  // namespace tl

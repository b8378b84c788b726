// BoarController_Idle: a boar that stands rooting where it was placed, on the ground, until it is shot.
#pragma once

#include <string>

#include "animals/blocks/ground_following.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Plays "idle1" every frame it is not hit. It always uses its own object: a
/// `myTransform` set by the scene is replaced when it starts, and its key is its own name.
class BoarController_Idle : public ComponentOf<BoarController_Idle> {
public:
    static constexpr const char* kIdleClip = "idle1";

    Handle<SceneObject> myTransform;
    /// Declared, not read.
    Handle<SceneObject> player;
    std::string transformname;
    bool death = false;
    bool animstate = true;
    AudioClipRef deathsound;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "BoarController_Idle"; }

private:
    void stand();

    GroundFollower ground_;
};

}  // namespace tl

// ShellDrop: a spent shell ejected by the bolt: sounds and leaves an effect where it lands.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class AudioSource;
class SceneObject;

/// Needs an audio source on its object and adds one when there is none. The
/// gun that ejected the shell destroys it.
class ShellDrop : public ComponentOf<ShellDrop> {
public:
    static constexpr float kEffectLifetime = 3.0f;

    /// Taken only when there are landing sounds to play.
    Handle<AudioSource> audiosource;
    Handle<SceneObject> ParticleHit;
    std::vector<AudioClipRef> Sounds;

    void onWake() override;
    void onUpdate() override;
    void onCollisionBegin(const Collision& collision) override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "ShellDrop"; }
};

}  // namespace tl

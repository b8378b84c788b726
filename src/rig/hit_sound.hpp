// AS_SoundOnHit: the short-lived hit-sound object: plays one of its sounds once, pitched with the game's time scale.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class AudioSource;

/// Needs an audio source on its object and adds one when there is none.
class AS_SoundOnHit : public ComponentOf<AS_SoundOnHit> {
public:
    Handle<AudioSource> audiosource;
    std::vector<AudioClipRef> Sounds;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    const char* typeName() const override { return "AS_SoundOnHit"; }
};

}  // namespace tl

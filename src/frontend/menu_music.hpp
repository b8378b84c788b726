// bgmusic: the menu's background music, following the "Music" setting every frame.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Plays on the audio source of its object: with "Music" 1, whenever the
/// source's own clip is not playing, `bgmusicaud` sounds once and the clip
/// starts; with "Music" 2 the source stops; other values change nothing.
class bgmusic : public ComponentOf<bgmusic> {
public:
    AudioClipRef bgmusicaud;
    /// Not used.
    float clipLength = 0.0f;

    void onUpdate() override;
    const char* typeName() const override { return "bgmusic"; }
};

}  // namespace tl

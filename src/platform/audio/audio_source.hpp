// A sound emitter on a scene object: one current clip (play/stop, loop) plus one-shots.
#pragma once

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Which of the player's volumes a source is heard at, beside the master one.
enum class AudioChannel { effects, music, ambience };

/// A source that is disabled, or on an inactive object, plays nothing; turning
/// it off silences it. Volume, pitch, loop and position are read every frame
/// while it plays. Sounds run in real time: pausing the game (time scale 0)
/// does not pause them, and a pitch of 0.5 makes a clip last twice as long.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// Plays `clip` when the source wakes, if it is enabled then.
    bool playOnWake = false;
    /// 0 = flat 2D sound, 1 = fully positioned at the object.
    float spatialBlend = 0.0f;
    AudioChannel channel = AudioChannel::effects;

    /// Starts `clip` from its beginning (restarts it when already playing).
    void play();
    /// Plays `oneShot` once over whatever plays; does not touch `clip`.
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    /// Stops `clip` and every one-shot of this source.
    void stop();
    /// Whether `clip` plays; one-shots do not count.
    bool isPlaying() const;
    /// Seconds into `clip`, 0 when it does not play.
    float playbackTime() const;

    void onWake() override;
    void onDisable() override;
    const char* typeName() const override { return "AudioSource"; }

private:
    // A copy (a spawned source) starts silent.
    struct VoiceSlot {
        VoiceId id = 0;
        VoiceSlot() = default;
        VoiceSlot(const VoiceSlot&) {}
        VoiceSlot& operator=(const VoiceSlot&) { return *this; }
    };
    VoiceSlot voice_;
};

}  // namespace tl

// The engine's audio: voices of every source, their timing, the listener, and the backend that plays them.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/scene/engine_system.hpp"
#include "platform/scene/handle.hpp"

namespace tl {

class AudioListener;
class AudioSource;
class NullAudioBackend;

/// `context().service<AudioSystem>()`. Starts on the silent recording backend; the
/// app may put a device backend in at start-up. Voices are timed here, in real
/// time times pitch, so a sound ends on the same frame whatever the backend.
/// A voice started in a frame begins to advance in the next frame.
class AudioSystem : public GameService {
public:
    explicit AudioSystem(GameContext& context);
    ~AudioSystem() override;

    /// Replaces the backend; what plays on the old one is dropped silently.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    /// Hands the backend out and goes back to a silent recording one; what plays is dropped silently.
    std::unique_ptr<AudioBackend> takeBackend();
    /// The backend when it is the recording one, else null.
    NullAudioBackend* nullBackend();

    /// A new voice of `source` playing `clip`; 0 when there is no clip.
    VoiceId start(AudioSource& source, const AudioClipRef& clip, bool oneShot, float volumeScale = 1.0f);
    /// Stops one voice (recorded as a stop); unknown ids are ignored.
    void stop(VoiceId id);
    /// Ends a voice without recording a stop, as a restart does.
    void release(VoiceId id);
    /// Stops every voice of `source`.
    void stopAll(const AudioSource& source);
    bool isPlaying(VoiceId id) const;
    /// Seconds into the clip of a playing voice, else 0.
    float playbackTime(VoiceId id) const;
    int playingVoiceCount() const { return static_cast<int>(voices_.size()); }

    /// The player's volumes, 0 to 1: every voice is heard at master × its source's channel; changes
    /// reach voices that already play at the end of the frame.
    void setVolumes(float master, float effects, float music, float ambience);

    void addListener(AudioListener& listener);
    void removeListener(const AudioListener& listener);

    void endOfFrame() override;
    void sceneLoaded(Scene&) override;

private:
    struct Voice {
        AudioVoice sound;
        Handle<AudioSource> source;
        float volumeScale = 1.0f;
        float cursor = 0.0f;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void dropDeadVoices();
    void placeListener();
    /// Reads the source's settings into the voice; true when any changed.
    bool refresh(Voice& voice, const AudioSource& source) const;

    GameContext& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<Handle<AudioListener>> listeners_;
    VoiceId nextId_ = 1;
    float master_ = 1.0f;
    /// By AudioChannel.
    float channels_[3] = {1.0f, 1.0f, 1.0f};
};

}  // namespace tl

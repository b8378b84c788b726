// The silent backend: plays nothing and records every play, one-shot and stop.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace tl {

enum class AudioEventKind { play, playOneShot, stop };

const char* toString(AudioEventKind kind);

/// One line of what the game asked to hear.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::play;
    long frame = 0;
    std::string clip;
    std::string source;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

/// Headless runs and tests read `events()`; nothing is ever heard.
class NullAudioBackend : public AudioBackend {
public:
    void start(const AudioVoice& voice) override;
    void update(const AudioVoice&) override {}
    void stop(const AudioVoice& voice, long frame) override;
    void release(VoiceId) override {}
    void setListener(const Vec3& position, const Quat& rotation) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    /// How often `clip` was started, as a clip or a one-shot.
    int starts(const std::string& clip) const;
    void clearEvents() { events_.clear(); }
    const Vec3& listenerPosition() const { return listenerPosition_; }
    const Quat& listenerRotation() const { return listenerRotation_; }

private:
    std::vector<AudioEvent> events_;
    Vec3 listenerPosition_{0.0f};
    Quat listenerRotation_ = identityRotation();
};

}  // namespace tl

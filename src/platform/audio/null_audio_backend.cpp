// Recording of what the silent backend was asked to play.
#include "platform/audio/null_audio_backend.hpp"

namespace tl {

// Turns each start and stop into an event that copies the voice's values at that moment, so later
// changes to the voice don't alter the record.
const char* toString(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::play: return "play";
        case AudioEventKind::playOneShot: return "playOneShot";
        case AudioEventKind::stop: return "stop";
    }
    return "?";
}

namespace {

AudioEvent eventOf(AudioEventKind kind, const AudioVoice& voice, long frame) {
    // A voice without a clip is recorded under an empty name.
    return AudioEvent{kind,         frame,        voice.clip ? voice.clip->name : std::string(),
                      voice.sourceName, voice.volume, voice.pitch, voice.loop};
}

}  // namespace

void NullAudioBackend::start(const AudioVoice& voice) {
    events_.push_back(eventOf(voice.oneShot ? AudioEventKind::playOneShot : AudioEventKind::play, voice, voice.frame));
}

void NullAudioBackend::stop(const AudioVoice& voice, long frame) {
    // The frame is passed in because the voice itself only carries the frame it started in.
    events_.push_back(eventOf(AudioEventKind::stop, voice, frame));
}

void NullAudioBackend::setListener(const Vec3& position, const Quat& rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

int NullAudioBackend::starts(const std::string& clip) const {
    int count = 0;
    for (const AudioEvent& event : events_) {
        // Stops carry the clip's name too, so they are left out: a play, a one-shot and a stop of
        // one clip count as 2.
        if (event.clip == clip && event.kind != AudioEventKind::stop) ++count;
    }
    return count;
}

}  // namespace tl

// Playing, one-shots and stopping of an audio source through the engine's audio system.
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

// Puts a source's calls through to the audio system. Starting needs a clip and an active, enabled
// source, while stopping and the queries also cope with an absent service. Only the current clip's
// voice id is kept, so a restart releases just that voice and leaves running one-shots alone.
void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioSystem& audio = context().service<AudioSystem>();
    audio.release(voice_.id);
    voice_.id = audio.start(*this, clip, false);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    context().service<AudioSystem>().start(*this, oneShot, true, volumeScale);
}

void AudioSource::stop() {
    // Cleared before the service lookup, so the slot is empty even when there is no audio system.
    voice_.id = 0;
    if (AudioSystem* audio = context().findService<AudioSystem>()) audio->stopAll(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = context().findService<AudioSystem>();
    return audio && audio->isPlaying(voice_.id);
}

float AudioSource::playbackTime() const {
    const AudioSystem* audio = context().findService<AudioSystem>();
    return audio ? audio->playbackTime(voice_.id) : 0.0f;
}

void AudioSource::onWake() {
    if (playOnWake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace tl

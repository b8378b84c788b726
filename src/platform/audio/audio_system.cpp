// Voice bookkeeping and per-frame timing of the engine's audio.
#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

// Keeps one list of live voices, times them in real time and tells the backend what to sound.
// Starting a voice copies its source's settings, hands the sound to the backend and lists it. At
// the end of each frame, voices whose source is gone are dropped, the rest re-read their source,
// advance and end or wrap, and then the listener is placed. A backend is present from construction
// on, so calls to it need no null check.
AudioSystem::AudioSystem(GameContext& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_) backend_->release(v.sound.id);
}

// The device opens after the first scene has loaded, so what that scene started on waking (the
// menu's water) would be lost with the old backend: the live voices start again on the new one.
void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null backend is ignored, so the current one stays in place. Cursors carry over a swap, so
    // each voice still ends when it would have.
    if (!backend) return;
    for (const Voice& v : voices_) backend_->release(v.sound.id);
    backend_ = std::move(backend);
    for (const Voice& v : voices_) backend_->start(v.sound);
}

std::unique_ptr<AudioBackend> AudioSystem::takeBackend() {
    for (const Voice& v : voices_) backend_->release(v.sound.id);
    // Voices are released on the old backend and forgotten before it leaves, so none refers to a
    // backend this system no longer holds.
    voices_.clear();
    return std::exchange(backend_, std::make_unique<NullAudioBackend>());
}

NullAudioBackend* AudioSystem::nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

AudioSystem::Voice* AudioSystem::find(VoiceId id) {
    for (auto& v : voices_) {
        if (v.sound.id == id) return &v;
    }
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::find(VoiceId id) const {
    for (const auto& v : voices_) {
        if (v.sound.id == id) return &v;
    }
    return nullptr;
}

bool AudioSystem::refresh(Voice& v, const AudioSource& source) const {
    AudioVoice& s = v.sound;
    // The factors multiply: a source at 0.5, scale 1, master 0.8 and channel 0.5 gives 0.2.
    const float volume =
        source.volume * v.volumeScale * master_ * channels_[static_cast<int>(source.channel)];
    const float pitch = std::clamp(source.pitch, 0.0f, kMaxPitch);
    // A one-shot never loops, even on a looping source, so it always runs out.
    const bool loop = !s.oneShot && source.loop;
    const Vec3 position = source.transform().position();
    const bool changed = volume != s.volume || pitch != s.pitch || loop != s.loop ||
                         source.spatialBlend != s.spatialBlend || position != s.position;
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    s.spatialBlend = source.spatialBlend;
    s.position = position;
    return changed;
}

VoiceId AudioSystem::start(AudioSource& source, const AudioClipRef& clip, bool oneShot, float volumeScale) {
    if (!clip) return 0;
    Voice v;
    // Ids count up from 1, which leaves 0 free to mean no voice.
    v.sound.id = nextId_++;
    v.sound.clip = clip;
    v.sound.sourceName = source.object().name();
    v.sound.oneShot = oneShot;
    v.sound.frame = engine_.time().frameCount;
    v.source = Handle<AudioSource>(source);
    v.volumeScale = volumeScale;
    // Fills in volume, pitch, loop and position before the backend hears of the voice; the result
    // is not needed, as start passes everything.
    refresh(v, source);
    backend_->start(v.sound);
    voices_.push_back(std::move(v));
    return voices_.back().sound.id;
}

void AudioSystem::setVolumes(float master, float effects, float music, float ambience) {
    master_ = master;
    channels_[static_cast<int>(AudioChannel::effects)] = effects;
    channels_[static_cast<int>(AudioChannel::music)] = music;
    channels_[static_cast<int>(AudioChannel::ambience)] = ambience;
}

void AudioSystem::stop(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sound.id == id; });
    if (it == voices_.end()) return;
    backend_->stop(it->sound, engine_.time().frameCount);
    voices_.erase(it);
}

void AudioSystem::release(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sound.id == id; });
    if (it == voices_.end()) return;
    // Uses the backend's release, not its stop, so a recording backend notes no stop.
    backend_->release(id);
    voices_.erase(it);
}

void AudioSystem::stopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.get() != &source) return false;
        backend_->stop(v.sound, engine_.time().frameCount);
        return true;
    });
}

bool AudioSystem::isPlaying(VoiceId id) const { return id != 0 && find(id) != nullptr; }

float AudioSystem::playbackTime(VoiceId id) const {
    const Voice* v = find(id);
    return v ? v->cursor : 0.0f;
}

void AudioSystem::addListener(AudioListener& listener) {
    // Removing first keeps a listener from being listed twice and moves a re-enabled one to the
    // end, where it takes precedence.
    removeListener(listener);
    listeners_.emplace_back(listener);
}

void AudioSystem::removeListener(const AudioListener& listener) {
    std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return !h || h.get() == &listener; });
}

void AudioSystem::placeListener() {
    // Searches from the newest listener back; when none is usable, the backend keeps the last pose
    // it was given.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        const AudioListener* listener = it->get();
        if (!listener || !listener->isActiveAndEnabled()) continue;
        backend_->setListener(listener->transform().position(), listener->transform().rotation());
        return;
    }
}

void AudioSystem::dropDeadVoices() {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source) return false;
        backend_->release(v.sound.id);
        return true;
    });
}

void AudioSystem::endOfFrame() {
    const float realDelta = engine_.time().unscaledDeltaTime;
    const long frame = engine_.time().frameCount;
    // Must come before the loop below, which dereferences every voice's source.
    dropDeadVoices();
    std::erase_if(voices_, [&](Voice& v) {
        const bool changed = refresh(v, *v.source);
        // Pitch scales the step: 0.1 s at pitch 0.5 moves the cursor by 0.05, and pitch 0 holds
        // it.
        if (v.sound.frame != frame) v.cursor += realDelta * v.sound.pitch;
        const float length = v.sound.clip->length();
        if (v.cursor >= length) {
            // A clip of no length ends even when looping, since wrapping by 0 would make the
            // cursor NaN.
            if (!v.sound.loop || length <= 0.0f) {
                backend_->release(v.sound.id);
                return true;
            }
            // Keeps the overshoot so loops stay in time: a cursor of 2.2 in a 2 s clip becomes
            // 0.2.
            v.cursor = std::fmod(v.cursor, length);
        }
        if (changed) backend_->update(v.sound);
        return false;
    });
    placeListener();
}

void AudioSystem::sceneLoaded(Scene&) {
    // The old scene's sources are gone; their sounds end with them, not a frame later.
    dropDeadVoices();
}

}  // namespace tl

// OpenAL Soft playback of the engine's voices.
#include "platform/backend/openal/openal_audio_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#endif
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/audio/null_audio_backend.hpp"
#include "platform/log/log.hpp"

namespace tl {

struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

namespace {

// OpenAL is right-handed with -z forward; the engine is left-handed with +z forward.
ALfloat alX(const Vec3& v) { return v.x; }
ALfloat alY(const Vec3& v) { return v.y; }
ALfloat alZ(const Vec3& v) { return -v.z; }

// The shape of the sound-card library's error hook; it prints to stderr unless one is set.
using CardErrorHook = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetCardErrorHook = int (*)(CardErrorHook hook);

void ignoreCardError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void OpenAlAudioBackend::quietDriverMessages() {
    // OpenAL Soft reads its level when the first device opens; 0 keeps its (EE) lines quiet.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::open() {
    // OpenAL opens the card library itself when it probes; this is the same loaded copy, kept
    // loaded for the program's life so the hook stays set. Unless the user asked for the log.
    // A browser has no card library, and loading one there aborts the program.
#if !defined(__EMSCRIPTEN__)
    if (const char* level = std::getenv("ALSOFT_LOGLEVEL"); !level || std::string_view(level) == "0") {
        if (void* cards = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
            if (auto set = reinterpret_cast<SetCardErrorHook>(dlsym(cards, "snd_lib_error_set_handler"))) {
                set(ignoreCardError);
            }
        }
    }
#endif
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device) {
        // No effect sends: the game uses none, and each voice of the mixer's fixed pool carries their state.
#ifdef ALC_MAX_AUXILIARY_SENDS
        const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
        // The browser's OpenAL has no effects at all.
        const ALCint attributes[] = {0};
#endif
        device->context = alcCreateContext(device->device, attributes);
        if (device->context && alcMakeContextCurrent(device->context)) {
            return std::unique_ptr<AudioBackend>(new OpenAlAudioBackend(std::move(device)));
        }
        if (device->context) alcDestroyContext(device->context);
        alcCloseDevice(device->device);
    }
    return nullptr;
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::orSilent(std::unique_ptr<AudioBackend> opened, Log& log) {
    if (opened) return opened;
    log.once("openal-no-device", LogLevel::warning, "no audio device; running silent");
    return std::make_unique<NullAudioBackend>();
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (const auto& [id, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (const auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
}

unsigned OpenAlAudioBackend::bufferFor(const AudioClipRef& clip) {
    auto it = buffers_.find(clip.get());
    // A clip freed and another made at the same address must not play the old samples.
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
    if (it != buffers_.end()) {
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    std::vector<std::int16_t> pcm(clip->samples.size());
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->sampleRate);
    buffers_[clip.get()] = ClipBuffer{clip, buffer};
    return buffer;
}

void OpenAlAudioBackend::apply(unsigned source, const AudioVoice& voice) {
    alSourcef(source, AL_GAIN, std::max(0.0f, voice.volume));
    alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    // Blends between flat and positioned are heard as positioned above one half.
    if (voice.spatialBlend > 0.5f) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, alX(voice.position), alY(voice.position), alZ(voice.position));
    } else {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    // OpenAL cannot play at pitch 0; the engine holds such a voice where it is.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (voice.pitch <= 0.0f) {
        if (state == AL_PLAYING) alSourcePause(source);
    } else {
        alSourcef(source, AL_PITCH, voice.pitch);
        if (state == AL_PAUSED) alSourcePlay(source);
    }
}

void OpenAlAudioBackend::start(const AudioVoice& voice) {
    if (!voice.clip || voice.clip->samples.empty()) return;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(voice.clip)));
    apply(source, voice);
    if (voice.pitch > 0.0f) alSourcePlay(source);
    sources_[voice.id] = source;
}

void OpenAlAudioBackend::update(const AudioVoice& voice) {
    auto it = sources_.find(voice.id);
    if (it != sources_.end()) apply(it->second, voice);
}

void OpenAlAudioBackend::stop(const AudioVoice& voice, long) { release(voice.id); }

void OpenAlAudioBackend::release(VoiceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenAlAudioBackend::setListener(const Vec3& position, const Quat& rotation) {
    const Vec3 forward = rotation * axis::forward;
    const Vec3 up = rotation * axis::up;
    const ALfloat orientation[6] = {alX(forward), alY(forward), alZ(forward), alX(up), alY(up), alZ(up)};
    alListener3f(AL_POSITION, alX(position), alY(position), alZ(position));
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace tl

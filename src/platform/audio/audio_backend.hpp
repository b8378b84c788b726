// What an audio backend must do: start, update and stop voices, and place the listener.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/math/math.hpp"

namespace tl {

using VoiceId = std::uint32_t;

/// One sound being played: a source's clip or one of its one-shots.
struct AudioVoice {
    VoiceId id = 0;
    AudioClipRef clip;
    /// Name of the source's object, for records and logs.
    std::string sourceName;
    bool oneShot = false;
    bool loop = false;
    float volume = 1.0f;
    /// 0 holds the sound where it is; values are kept within [0, kMaxPitch].
    float pitch = 1.0f;
    /// 0 plays flat (2D), above 0 at `position` relative to the listener.
    float spatialBlend = 0.0f;
    Vec3 position{0.0f};
    /// Engine frame in which the voice started.
    long frame = 0;
};

inline constexpr float kMaxPitch = 3.0f;

/// The engine's audio system owns playback timing (when a voice ends), so every
/// backend ends voices at the same frame; a backend only makes them heard.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void start(const AudioVoice& voice) = 0;
    /// Volume, pitch, loop flag or position changed during play.
    virtual void update(const AudioVoice& voice) = 0;
    /// Stopped before its end by the game.
    virtual void stop(const AudioVoice& voice, long frame) = 0;
    /// The voice is over (played to its end, or replaced by a restart): silence
    /// it if it still sounds and free what it holds.
    virtual void release(VoiceId id) = 0;
    /// Listener pose in the engine's world (left-handed, y up, z forward).
    virtual void setListener(const Vec3& position, const Quat& rotation) = 0;
};

}  // namespace tl

// Sounds made at start-up instead of loaded: short fading tones mixed with noise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace tl {

/// The rate every synthesized clip is made at.
inline constexpr int kSynthRate = 22050;

/// Noise in [-1, 1] from the sample's index (and a salt for a second voice): a hash rather than
/// a generator, so making a sound draws nothing from the game's random numbers.
float hashNoise(int i, std::uint32_t salt = 0);

/// A silent clip `seconds` long at `kSynthRate`, to be written into.
std::shared_ptr<AudioClip> emptyClip(const std::string& name, float seconds);

/// A mono clip `seconds` long at 22,050 Hz: a tone of `frequency` Hz mixed
/// with deterministic noise (`noise` 0 = pure tone, 1 = pure noise), fading
/// out to silence. The same on every run and platform.
AudioClipRef synthSound(const std::string& name, float seconds, float frequency, float noise = 0.0f);

}  // namespace tl

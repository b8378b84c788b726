// Sounds made at start-up instead of loaded: short fading tones mixed with noise.
#pragma once

#include <string>

#include "platform/audio/audio_clip.hpp"

namespace tl {

/// A mono clip `seconds` long at 22,050 Hz: a tone of `frequency` Hz mixed
/// with deterministic noise (`noise` 0 = pure tone, 1 = pure noise), fading
/// out to silence. The same on every run and platform.
AudioClipRef synthSound(const std::string& name, float seconds, float frequency, float noise = 0.0f);

}  // namespace tl

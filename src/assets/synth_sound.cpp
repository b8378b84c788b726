// Hash noise rather than a generator, so making a sound draws nothing from the game's random numbers.
#include "assets/synth_sound.hpp"

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/math/math.hpp"

namespace tl {

// Builds sound samples by arithmetic alone, so equal arguments give equal clips. The noise hash
// multiplies and mixes index and salt, then scales the low 16 bits: 0 gives -1 and 65535 gives 1.
// The tone maker calls it with the default salt, while the silent clip is a blank buffer for
// callers to write into.
float hashNoise(int i, std::uint32_t salt) {
    std::uint32_t x = static_cast<std::uint32_t>(i) * 2654435761u ^ salt * 0x9e3779b9u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffff) / 32767.5f - 1.0f;
}

std::shared_ptr<AudioClip> emptyClip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kSynthRate;
    clip->samples.assign(static_cast<size_t>(seconds * kSynthRate), 0.0f);
    return clip;
}

AudioClipRef synthSound(const std::string& name, float seconds, float frequency, float noise) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kSynthRate;
    // A zero or negative length gives an empty clip, and the loop that divides by count never
    // runs.
    const int count = std::max(0, static_cast<int>(seconds * static_cast<float>(clip->sampleRate)));
    clip->samples.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(clip->sampleRate);
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        const float tone = std::sin(2.0f * kPi * frequency * t);
        // Squaring the fade leaves a quarter of the level halfway through; with noise between 0
        // and 1 no sample exceeds 0.5.
        clip->samples[static_cast<size_t>(i)] = 0.5f * fade * fade * ((1.0f - noise) * tone + noise * hashNoise(i));
    }
    return clip;
}

}  // namespace tl

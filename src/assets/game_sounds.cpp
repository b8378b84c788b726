// Hash noise, fixed envelopes and filters, so each sound is the same on every run and draws nothing from
// the game's random numbers. Every sound is scaled to a peak of 0.9, so none clips however it was mixed.
#include "assets/game_sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "assets/synth_sound.hpp"
#include "platform/math/math.hpp"

namespace tl {

namespace {

constexpr int kRate = kSynthRate;
constexpr float kPeak = 0.9f;

// Scales the clip to the common peak; a silent clip stays silent.
AudioClipRef finish(std::shared_ptr<AudioClip> clip) {
    float loudest = 0.0f;
    for (float s : clip->samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f) {
        for (float& s : clip->samples) s *= kPeak / loudest;
    }
    return clip;
}

// One-pole low-pass state: `cutoff` in Hz.
struct LowPass {
    float a;
    float y = 0.0f;
    explicit LowPass(float cutoff) : a(1.0f - std::exp(-2.0f * kPi * cutoff / kRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};

// A tone whose pitch glides from `from` to `to` Hz, with a little vibrato, shaped by attack and release.
void glide(AudioClip& clip, float start, float seconds, float from, float to, float loudness, float vibrato = 0.0f,
           float harmonics = 0.0f) {
    const int first = static_cast<int>(start * kRate);
    const int length = static_cast<int>(seconds * kRate);
    float phase = 0.0f;
    for (int i = 0; i < length && first + i < static_cast<int>(clip.samples.size()); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(length);
        const float t = static_cast<float>(i) / kRate;
        const float hz = from + (to - from) * u + vibrato * std::sin(2.0f * kPi * 5.5f * t);
        phase += 2.0f * kPi * hz / kRate;
        const float envelope = std::min(1.0f, u * 12.0f) * (1.0f - u) * (1.0f - u * 0.3f);
        const float tone = std::sin(phase) + harmonics * (0.5f * std::sin(2.0f * phase) + 0.3f * std::sin(3.0f * phase));
        clip.samples[static_cast<size_t>(first + i)] += loudness * envelope * tone;
    }
}

// Filtered noise with an envelope: a burst of `seconds` decaying at `decay` per second.
void burst(AudioClip& clip, float start, float seconds, float cutoff, float decay, float loudness, std::uint32_t salt) {
    const int first = static_cast<int>(start * kRate);
    const int length = static_cast<int>(seconds * kRate);
    LowPass filter(cutoff);
    for (int i = 0; i < length && first + i < static_cast<int>(clip.samples.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(length);
        clip.samples[static_cast<size_t>(first + i)] += loudness * std::exp(-t * decay) * fade * filter(hashNoise(i, salt));
    }
}

// How each rifle's cartridge sounds: crack, boom and the roll of the echo.
struct ShotVoice {
    float crackCutoff;  // Hz: higher is sharper
    float crackDecay;   // per second
    float boomHz;
    float boomSeconds;
    float rollSeconds;
};

constexpr std::array<ShotVoice, 7> kShots{{
    {5200.0f, 55.0f, 95.0f, 0.30f, 0.9f},   // bolt-action hunting rifle
    {6500.0f, 70.0f, 110.0f, 0.22f, 0.7f},  // semi-automatic marksman rifle
    {4200.0f, 40.0f, 70.0f, 0.40f, 1.2f},   // magnum: deep and long
    {7500.0f, 85.0f, 120.0f, 0.18f, 0.6f},  // carbine: short and sharp
    {6000.0f, 60.0f, 100.0f, 0.25f, 0.8f},  // scout rifle
    {4600.0f, 45.0f, 75.0f, 0.38f, 1.1f},   // heavy-barrel magnum
    {3600.0f, 32.0f, 55.0f, 0.50f, 1.5f},   // anti-materiel: a thump that rolls on
}};

}  // namespace

AudioClipRef rifleShot(int number) {
    const int index = std::clamp(number, 1, static_cast<int>(kShots.size())) - 1;
    const ShotVoice& v = kShots[static_cast<size_t>(index)];
    auto clip = emptyClip("rifle_fire_" + std::to_string(index + 1), v.boomSeconds + v.rollSeconds);
    burst(*clip, 0.0f, 0.12f, v.crackCutoff, v.crackDecay, 1.0f, 11u + static_cast<std::uint32_t>(index));
    glide(*clip, 0.0f, v.boomSeconds, v.boomHz * 1.6f, v.boomHz * 0.6f, 0.8f);
    // The echo comes back off the hills as a low, soft roll.
    burst(*clip, 0.08f, v.rollSeconds, 600.0f, 3.5f / v.rollSeconds, 0.35f, 29u + static_cast<std::uint32_t>(index));
    return finish(std::move(clip));
}

AudioClipRef biteSound() {
    auto clip = emptyClip("animal_bite", 0.55f);
    // A growl rattling at 28 Hz, then two snaps of the jaws.
    LowPass filter(900.0f);
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float rattle = 0.6f + 0.4f * std::sin(2.0f * kPi * 28.0f * t);
        const float fade = 1.0f - t / 0.55f;
        clip->samples[i] += 0.5f * rattle * fade * (filter(hashNoise(static_cast<int>(i), 5u)) +
                                                    0.4f * std::sin(2.0f * kPi * 130.0f * t));
    }
    burst(*clip, 0.18f, 0.05f, 6000.0f, 90.0f, 1.0f, 7u);
    burst(*clip, 0.34f, 0.05f, 6000.0f, 90.0f, 0.8f, 8u);
    return finish(std::move(clip));
}

AudioClipRef animalCall(std::string_view kind) {
    const std::string name = std::string(kind) + "_call";
    if (kind == "stag") {
        // A long bellow that drops away.
        auto clip = emptyClip(name, 1.6f);
        glide(*clip, 0.0f, 1.5f, 140.0f, 85.0f, 0.8f, 3.0f, 1.0f);
        burst(*clip, 0.0f, 1.5f, 500.0f, 1.0f, 0.25f, 3u);
        return finish(std::move(clip));
    }
    if (kind == "wolf") {
        auto clip = emptyClip(name, 2.2f);
        glide(*clip, 0.0f, 0.7f, 380.0f, 620.0f, 0.7f, 6.0f, 0.2f);
        glide(*clip, 0.6f, 1.5f, 620.0f, 430.0f, 0.7f, 8.0f, 0.2f);
        return finish(std::move(clip));
    }
    if (kind == "boar") {
        auto clip = emptyClip(name, 0.9f);
        for (int grunt = 0; grunt < 3; ++grunt) {
            const float at = 0.05f + 0.28f * static_cast<float>(grunt);
            glide(*clip, at, 0.2f, 110.0f, 80.0f, 0.6f, 0.0f, 1.0f);
            burst(*clip, at, 0.2f, 700.0f, 12.0f, 0.5f, 20u + static_cast<std::uint32_t>(grunt));
        }
        return finish(std::move(clip));
    }
    if (kind == "bear" || kind == "lion") {
        const bool lion = kind == "lion";
        auto clip = emptyClip(name, lion ? 1.6f : 1.3f);
        glide(*clip, 0.0f, lion ? 1.5f : 1.2f, lion ? 210.0f : 120.0f, lion ? 110.0f : 70.0f, 0.6f, 4.0f, 1.0f);
        burst(*clip, 0.0f, lion ? 1.5f : 1.2f, lion ? 1400.0f : 500.0f, 1.5f, 0.6f, lion ? 31u : 33u);
        return finish(std::move(clip));
    }
    if (kind == "duck") {
        auto clip = emptyClip(name, 0.6f);
        glide(*clip, 0.0f, 0.18f, 520.0f, 440.0f, 0.7f, 0.0f, 2.0f);
        glide(*clip, 0.3f, 0.18f, 520.0f, 430.0f, 0.7f, 0.0f, 2.0f);
        return finish(std::move(clip));
    }
    if (kind == "eagle") {
        auto clip = emptyClip(name, 1.0f);
        glide(*clip, 0.0f, 0.35f, 2300.0f, 1700.0f, 0.6f, 60.0f);
        glide(*clip, 0.4f, 0.55f, 2200.0f, 1500.0f, 0.6f, 80.0f);
        return finish(std::move(clip));
    }
    if (kind == "rabbit") {
        auto clip = emptyClip(name, 0.3f);
        glide(*clip, 0.0f, 0.12f, 1500.0f, 2100.0f, 0.5f);
        glide(*clip, 0.15f, 0.1f, 1600.0f, 2000.0f, 0.4f);
        return finish(std::move(clip));
    }
    return nullptr;
}

AudioClipRef birdsLoop() {
    auto clip = emptyClip("ambience_birds", 8.0f);
    // A soft bed of wind under chirps strewn by hash; chirps near the end wrap round to the start.
    LowPass wind(300.0f);
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.08f * wind(hashNoise(static_cast<int>(i), 41u));
    const int count = static_cast<int>(clip->samples.size());
    for (int chirp = 0; chirp < 22; ++chirp) {
        const float at = (static_cast<float>(chirp) + 0.5f * (hashNoise(chirp, 43u) + 1.0f)) * 8.0f / 22.0f;
        const float hz = 2600.0f + 1400.0f * hashNoise(chirp, 47u);
        const int first = static_cast<int>(at * kRate);
        const int length = static_cast<int>(0.09f * kRate);
        float phase = 0.0f;
        for (int i = 0; i < length; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(length);
            phase += 2.0f * kPi * (hz + 900.0f * u) / kRate;
            clip->samples[static_cast<size_t>((first + i) % count)] += 0.3f * std::sin(kPi * u) * std::sin(phase);
        }
    }
    return finish(std::move(clip));
}

AudioClipRef nightLoop() {
    auto clip = emptyClip("ambience_night", 6.0f);
    // Crickets: a 4.8 kHz tone gated into trills of pulses, three trills a second.
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float trill = std::sin(2.0f * kPi * 3.0f * t) > 0.2f ? 1.0f : 0.0f;
        const float pulse = std::max(0.0f, std::sin(2.0f * kPi * 45.0f * t));
        clip->samples[i] = 0.25f * trill * pulse * std::sin(2.0f * kPi * 4800.0f * t);
    }
    return finish(std::move(clip));
}

AudioClipRef waterLapLoop() {
    auto clip = emptyClip("ambience_water", 5.0f);
    LowPass filter(700.0f);
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Laps every 1.25 s; four to the loop, so the swell meets itself at the seam.
        const float swell = 0.4f + 0.6f * std::pow(0.5f + 0.5f * std::sin(2.0f * kPi * 0.8f * t), 3.0f);
        clip->samples[i] = swell * filter(hashNoise(static_cast<int>(i), 53u));
    }
    return finish(std::move(clip));
}

std::vector<AudioClipRef> allGameSounds() {
    std::vector<AudioClipRef> sounds;
    for (int number = 1; number <= static_cast<int>(kShots.size()); ++number) sounds.push_back(rifleShot(number));
    sounds.push_back(biteSound());
    for (std::string_view kind : {"stag", "wolf", "boar", "bear", "lion", "duck", "eagle", "rabbit"}) {
        sounds.push_back(animalCall(kind));
    }
    sounds.push_back(birdsLoop());
    sounds.push_back(nightLoop());
    sounds.push_back(waterLapLoop());
    return sounds;
}

}  // namespace tl

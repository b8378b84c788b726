// Hash noise and fixed note tables, so the sounds are the same on every run and draw nothing from the game's random numbers.
#include "assets/menu_ambience.hpp"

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

float noteHz(int semitonesFromA3) { return 220.0f * std::pow(2.0f, static_cast<float>(semitonesFromA3) / 12.0f); }

// A plucked string: a tone with a little of its octave, dying away; wraps around the clip's end.
// The menu makes these as it is built, so the tone turns by one fixed rotation a sample and the
// decay shrinks by one fixed factor, where a sine and an exponential each sample cost the start
// several milliseconds; in double precision neither drifts audibly over a note.
void pluck(AudioClip& clip, float start, float hz, float seconds, float loudness) {
    const int count = static_cast<int>(clip.samples.size());
    if (count == 0) return;
    const int first = static_cast<int>(start * kRate);
    const int length = static_cast<int>(seconds * kRate);
    const double step = 2.0 * static_cast<double>(kPi) * hz / kRate;
    const double turnCos = std::cos(step);
    const double turnSin = std::sin(step);
    const double shrink = std::exp(-3.0 / (static_cast<double>(seconds) * kRate));
    double sine = 0.0;
    double cosine = 1.0;
    double decay = 1.0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.01);
        const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(length);
        // sin 2x = 2 sin x cos x: the octave comes from the same turn.
        const double tone = sine + 0.3 * (2.0 * sine * cosine);
        clip.samples[static_cast<size_t>((first + i) % count)] += static_cast<float>(loudness * attack * decay * fade * tone);
        const double nextSine = sine * turnCos + cosine * turnSin;
        cosine = cosine * turnCos - sine * turnSin;
        sine = nextSine;
        decay *= shrink;
    }
}

}  // namespace

AudioClipRef menuMusicLoop() {
    constexpr float beat = 60.0f / 90.0f;
    // Semitones from A3 in A minor pentatonic, one a beat; 99 is a rest.
    constexpr std::array<int, 16> melody{12, 15, 17, 19, 17, 15, 12, 99, 10, 12, 15, 12, 10, 7, 10, 99};
    constexpr std::array<int, 4> drone{-12, -9, -14, -12};
    auto clip = emptyClip("menu_music", beat * static_cast<float>(melody.size()));
    for (size_t i = 0; i < melody.size(); ++i) {
        if (melody[i] != 99) pluck(*clip, beat * static_cast<float>(i), noteHz(melody[i]), 1.4f, 0.12f);
    }
    for (size_t i = 0; i < drone.size(); ++i) {
        pluck(*clip, beat * 4.0f * static_cast<float>(i), noteHz(drone[i]), beat * 4.0f, 0.10f);
    }
    return clip;
}

AudioClipRef menuMusicIntro() {
    auto clip = emptyClip("menu_music_intro", 1.6f);
    for (int semitone : {0, 3, 7, 12}) pluck(*clip, 0.0f, noteHz(semitone - 12), 1.5f, 0.07f);
    return clip;
}

AudioClipRef waterLoop() {
    constexpr float seconds = 4.0f;
    constexpr int fade = kRate / 10;
    const int count = static_cast<int>(seconds * kRate);
    // One extra fade's worth is made and laid over the start, so the end runs into the beginning.
    std::vector<float> flow(static_cast<size_t>(count + fade));
    float low = 0.0f;
    float lower = 0.0f;
    for (int i = 0; i < count + fade; ++i) {
        low += 0.18f * (hashNoise(i) - low);
        lower += 0.05f * (low - lower);
        const float t = static_cast<float>(i) / kRate;
        const float swell = 0.75f + 0.15f * std::sin(2.0f * kPi * 0.5f * t) + 0.1f * std::sin(2.0f * kPi * 0.75f * t);
        flow[static_cast<size_t>(i)] = 0.9f * swell * (low - lower);
    }
    auto clip = emptyClip("menu_water", seconds);
    for (int i = 0; i < count; ++i) clip->samples[static_cast<size_t>(i)] = flow[static_cast<size_t>(i)];
    for (int i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / fade;
        clip->samples[static_cast<size_t>(i)] = w * flow[static_cast<size_t>(i)] + (1.0f - w) * flow[static_cast<size_t>(count + i)];
    }
    return clip;
}

}  // namespace tl

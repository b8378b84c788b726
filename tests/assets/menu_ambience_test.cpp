// The menu's synthesized sounds: their lengths, a level that never clips, and loops that join without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "assets/menu_ambience.hpp"

namespace tl {
namespace {

// Runs each menu sound's generator through one check of length, level and repeatability, and the
// music and water loops through a check of the seam as well. A case carries its generator as a
// function pointer, so each test makes its own clip and shares no state with the others. MenuLoops
// derives from MenuAmbience and so takes the same parameter type, which lets the same constants
// feed both suites.
struct AmbienceCase {
    const char* name;
    AudioClipRef (*make)();
    float seconds;
};
void PrintTo(const AmbienceCase& c, std::ostream* os) { *os << c.name; }

class MenuAmbience : public ::testing::TestWithParam<AmbienceCase> {};

TEST_P(MenuAmbience, HasItsLengthStaysInRangeAndRepeatsExactly) {
    const AudioClipRef clip = GetParam().make();
    EXPECT_NEAR(clip->length(), GetParam().seconds, 0.01f);
    float loudest = 0.0f;
    for (float s : clip->samples) loudest = std::max(loudest, std::abs(s));
    EXPECT_LT(loudest, 0.9f) << "never clips";
    EXPECT_GT(loudest, 0.02f) << "it is not silent";
    EXPECT_EQ(clip->samples, GetParam().make()->samples);
}

class MenuLoops : public MenuAmbience {};

TEST_P(MenuLoops, JoinTheirEndToTheirStartWithoutAClick) {
    const AudioClipRef clip = GetParam().make();
    float largestStep = 0.0f;
    for (size_t i = 1; i < clip->samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
    }
    // When a loop wraps, the last sample is followed by the first, so their difference is the step
    // heard at the join.
    const float seam = std::abs(clip->samples.front() - clip->samples.back());
    EXPECT_LE(seam, largestStep * 1.5f + 1e-3f) << "the wrap is no bigger a step than the sound itself takes";
}

// 16 * 60 / 90 comes to about 10.67 seconds.
constexpr AmbienceCase kMusic{"Music", menuMusicLoop, 16 * 60.0f / 90.0f};
constexpr AmbienceCase kIntro{"MusicIntro", menuMusicIntro, 1.6f};
constexpr AmbienceCase kWater{"Water", waterLoop, 4.0f};

std::string caseName(const ::testing::TestParamInfo<AmbienceCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Assets, MenuAmbience, ::testing::Values(kMusic, kIntro, kWater), caseName);
INSTANTIATE_TEST_SUITE_P(Assets, MenuLoops, ::testing::Values(kMusic, kWater), caseName);

}  // namespace
}  // namespace tl

// Synthesized sounds have the asked length, stay in range, fade to silence and repeat exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/synth_sound.hpp"

namespace tl {
namespace {

TEST(SynthSound, LengthRangeFadeAndRepeatability) {
    const AudioClipRef shot = synthSound("shot", 0.35f, 90.0f, 0.85f);
    EXPECT_EQ(shot->name, "shot");
    EXPECT_NEAR(shot->length(), 0.35f, 1e-3f);
    const auto loudest = std::max_element(shot->samples.begin(), shot->samples.end(),
                                          [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(*loudest), 0.5f);
    EXPECT_GT(std::abs(*loudest), 0.05f) << "it is not silent";
    EXPECT_LT(std::abs(shot->samples.back()), 1e-3f) << "it fades out";
    EXPECT_EQ(shot->samples, synthSound("shot", 0.35f, 90.0f, 0.85f)->samples);
    EXPECT_TRUE(synthSound("none", 0.0f, 440.0f)->samples.empty());
}

}  // namespace
}  // namespace tl

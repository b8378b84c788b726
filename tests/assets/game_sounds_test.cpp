// The hunt's synthesized sounds: each as long as it should be, audible, never clipping, the same every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "assets/game_sounds.hpp"

namespace tl {
namespace {

// Checks the hunt's generated sounds against a table of names and lengths, then that they repeat
// exactly, that the rifles differ and that unknown kinds have no call. The table is matched to
// allGameSounds() by position, so a sound added, dropped or moved there needs the same change
// here. A peak has to lie between 0.5 and 1.0.
struct Expected {
    const char* name;
    float seconds;
};

// Every sound the game makes for the hunt, with the length it is meant to have.
constexpr Expected kSounds[] = {
    {"rifle_fire_1", 1.2f}, {"rifle_fire_2", 0.92f}, {"rifle_fire_3", 1.6f}, {"rifle_fire_4", 0.78f},
    {"rifle_fire_5", 1.05f}, {"rifle_fire_6", 1.48f}, {"rifle_fire_7", 2.0f}, {"animal_bite", 0.55f},
    {"stag_call", 1.6f}, {"wolf_call", 2.2f}, {"boar_call", 0.9f}, {"bear_call", 1.3f}, {"lion_call", 1.6f},
    {"duck_call", 0.6f}, {"eagle_call", 1.0f}, {"rabbit_call", 0.3f}, {"ambience_birds", 8.0f},
    {"ambience_night", 6.0f}, {"ambience_water", 5.0f},
};

TEST(GameSounds, EveryOneHasItsLengthIsHeardAndNeverClips) {
    const std::vector<AudioClipRef> sounds = allGameSounds();
    // Fatal, because the loop indexes the table by sounds.size(): a longer list would read past
    // its 19 entries.
    ASSERT_EQ(sounds.size(), std::size(kSounds));
    for (size_t i = 0; i < sounds.size(); ++i) {
        const AudioClip& clip = *sounds[i];
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.name, kSounds[i].name);
        EXPECT_NEAR(clip.length(), kSounds[i].seconds, 0.01f);
        float loudest = 0.0f;
        for (float s : clip.samples) {
            // std::max(loudest, NaN) keeps loudest, so without this test a NaN sample would slip
            // past both peak limits.
            ASSERT_TRUE(std::isfinite(s));
            loudest = std::max(loudest, std::abs(s));
        }
        EXPECT_LT(loudest, 1.0f) << "clips";
        EXPECT_GT(loudest, 0.5f) << "too quiet to hear over the others";
    }
}

TEST(GameSounds, TheSameOnEveryRun) {
    const std::vector<AudioClipRef> first = allGameSounds();
    const std::vector<AudioClipRef> second = allGameSounds();
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i]->samples, second[i]->samples) << first[i]->name;
}

TEST(GameSounds, EachRifleClassSoundsItsOwn) {
    std::set<std::vector<float>> shots;
    // Equal sample vectors collapse into one entry, so a size of 7 proves that no two rifles share
    // a sound.
    for (int number = 1; number <= 7; ++number) shots.insert(rifleShot(number)->samples);
    EXPECT_EQ(shots.size(), 7u);
    EXPECT_EQ(rifleShot(0)->name, "rifle_fire_1") << "numbers out of range take the nearest rifle";
    EXPECT_EQ(rifleShot(9)->name, "rifle_fire_7");
}

TEST(GameSounds, KindsWithoutACallHaveNone) {
    EXPECT_EQ(animalCall("dragon"), nullptr);
    EXPECT_EQ(animalCall(""), nullptr);
}

}  // namespace
}  // namespace tl

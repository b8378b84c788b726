// A level's sounds as its mission plays: the animals call from where they stand while effects are on,
// the ambience follows day and night, a bite is heard, and "FX" off silences all of it.
#include <gtest/gtest.h>

#include <string>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "level/mission_launch.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "scenes/level_sounds.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl {
namespace {

// Launches real missions, lets them run for a number of frames and then asks the null audio
// backend how often a clip was started. The ambience is read from the AudioSource that shares an
// object with LevelSounds. The fixture loads nothing by itself, so a test has to call launch()
// before it uses the other helpers.
constexpr float kFrame = 1.0f / 60.0f;

class LevelSoundsTest : public ::testing::Test {
protected:
    // The "FX" preference is written before the mission starts, so the level sees it from its
    // first frame. A value of 1 means effects on, 2 means off.
    void launch(MissionChoice choice, int fx) {
        SharedStateRegistry::instance().resetAll();
        registerScenes(engine.scenes());
        engine.prefs().setInt("FX", fx);
        launchMission(engine, choice);
        frames(2);
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Counts starts, not sounds still playing, so a short call that has already ended is included.
    // Without a recording backend the answer is 0.
    int played(const std::string& clip) {
        const NullAudioBackend* recorder = engine.system<AudioSystem>().nullBackend();
        return recorder ? recorder->starts(clip) : 0;
    }
    LevelSounds& sounds() { return *engine.scene().findComponent<LevelSounds>(); }
    AudioSource& ambience() { return *sounds().object().getComponent<AudioSource>(); }

    Engine engine;
};

TEST_F(LevelSoundsTest, StagsCallFromWhereTheyStandByDay) {
    launch({MissionChoice::Kind::animal, 0, 3}, 1);
    ASSERT_NE(engine.scene().findComponent<LevelSounds>(), nullptr);
    EXPECT_GT(sounds().voices(), 1);
    // 1200 frames make twenty seconds of game time, which leaves room for the pauses between
    // calls.
    frames(60 * 20);
    EXPECT_GT(played("stag_call"), 0) << "twenty seconds without a stag calling";
    SceneObject* stag = engine.scene().find("Stag1");
    ASSERT_NE(stag, nullptr);
    // A blend of 1 makes the source fully positional; at 0 it would sound the same from
    // everywhere.
    EXPECT_FLOAT_EQ(stag->getComponent<AudioSource>()->spatialBlend, 1.0f) << "the call does not come from the stag";
    EXPECT_TRUE(ambience().isPlaying());
    EXPECT_EQ(ambience().clip->name, "ambience_birds");
}

TEST_F(LevelSoundsTest, TheNightWoodHearsCricketsAndWolves) {
    launch({MissionChoice::Kind::animal, 2, 8}, 1);
    frames(60 * 20);
    EXPECT_EQ(ambience().clip->name, "ambience_night");
    EXPECT_GT(played("wolf_call"), 0);
}

TEST_F(LevelSoundsTest, ABiteIsHeardWhenHealthDrops) {
    launch({MissionChoice::Kind::animal, 2, 3}, 1);
    // Lowering the health directly stands in for an attack, so no wolf has to reach the player
    // first.
    PlayerHealthState::playerhealth -= 10.0f;
    frames(1);
    EXPECT_EQ(played("animal_bite"), 1);
    frames(10);
    // Health stays low during these ten frames, so a sound tied to the level of health instead of
    // its fall would raise the count.
    EXPECT_EQ(played("animal_bite"), 1) << "only the frame the health dropped";
}

TEST_F(LevelSoundsTest, EffectsOffSilencesCallsAmbienceAndBites) {
    launch({MissionChoice::Kind::animal, 0, 3}, 2);
    // The same drop that is heard with effects on, so the silence below comes from the preference.
    PlayerHealthState::playerhealth -= 10.0f;
    frames(60 * 20);
    EXPECT_EQ(played("stag_call"), 0);
    EXPECT_EQ(played("animal_bite"), 0);
    EXPECT_FALSE(ambience().isPlaying());
}

TEST(AnimalKind, NamedByTheObjectsName) {
    // Letter case, trailing digits and words after the animal make no difference; a name without
    // an animal gives an empty string.
    EXPECT_EQ(animalKindOf("wolfnight3"), "wolf");
    EXPECT_EQ(animalKindOf("Stag1"), "stag");
    EXPECT_EQ(animalKindOf("Bear2"), "bear");
    EXPECT_EQ(animalKindOf("DuckTree"), "duck") << "a prop named after its animal is skipped for lack of a source";
    EXPECT_EQ(animalKindOf("Terrain"), "");
}

}  // namespace
}  // namespace tl

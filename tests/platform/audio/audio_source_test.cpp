// Sources on the recording backend: clips and one-shots, their timing, enabling and stopping.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Length is set purely by the number of samples: 0.5 s makes half of sampleRate of them, and the
// cast drops any fraction.
AudioClipRef silence(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.resize(static_cast<size_t>(seconds * static_cast<float>(clip->sampleRate)));
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Sound", 0, [](Scene& scene) {
            scene.createObject("gun").addComponent<AudioSource>();
            scene.createObject("camera").addComponent<AudioListener>();
        });
        ASSERT_TRUE(engine.loadSceneNow("Sound"));
    }

    // Looked up afresh on each call, so it follows scene changes, but it dereferences the result:
    // do not call it once the gun has been destroyed.
    AudioSource& gun() { return *engine.scene().find("gun")->getComponent<AudioSource>(); }
    AudioSystem& audio() { return engine.system<AudioSystem>(); }
    // This is a reference to the live log, so it grows as sounds are recorded. Entries taken from
    // it by reference should not be held across further recording.
    const std::vector<AudioEvent>& events() { return audio().nullBackend()->events(); }
    void run(float seconds) {
        // Time advances in whole frames and can overshoot by up to one, so the tests keep their
        // checks well away from the moment a clip ends.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) engine.frame(1.0f / 60.0f);
    }

    Engine engine;
    AudioClipRef shot = silence("shot", 0.5f);
    AudioClipRef music = silence("music", 1.0f);
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInRealTimeAndPitch) {
    struct Row {
        const char* what;
        bool loop;
        float pitch;
        float timeScale;
        float after;
        bool playing;
    };
    // Duration is length over pitch: the 0.5 s shot lasts 1 s at pitch 0.5, so it is playing at
    // 0.9 s and over at 1.1 s. The time scale has no part in it, as the row with scale 0 shows.
    const Row rows[] = {
        {"still playing", false, 1.0f, 1.0f, 0.4f, true},
        {"over after its length", false, 1.0f, 1.0f, 0.6f, false},
        {"low pitch plays longer", false, 0.5f, 1.0f, 0.9f, true},
        {"low pitch ends too", false, 0.5f, 1.0f, 1.1f, false},
        {"a paused game does not hold it", false, 1.0f, 0.0f, 0.6f, false},
        {"a loop stays playing", true, 1.0f, 1.0f, 3.0f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gun().clip = shot;
        gun().loop = row.loop;
        gun().pitch = row.pitch;
        engine.time().timeScale = row.timeScale;
        gun().play();
        EXPECT_TRUE(gun().isPlaying());
        run(row.after);
        EXPECT_EQ(gun().isPlaying(), row.playing);
        // The looping row would never end by itself, and stopping here lets each row start from
        // silence.
        gun().stop();
    }
}

TEST_F(AudioSourceTest, AOneShotIsRecordedOnceAndEndsAfterItsLength) {
    gun().volume = 0.8f;
    gun().pitch = 0.7f;
    gun().playOneShot(shot, 0.5f);
    ASSERT_EQ(events().size(), 1u);
    const AudioEvent& e = events().front();
    EXPECT_EQ(e.kind, AudioEventKind::playOneShot);
    EXPECT_EQ(e.clip, "shot");
    EXPECT_EQ(e.source, "gun");
    // The source's volume and the one given to the shot multiply: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
    EXPECT_FLOAT_EQ(e.pitch, 0.7f);
    EXPECT_FALSE(e.loop);
    EXPECT_FALSE(gun().isPlaying()) << "one-shots do not count as the source's clip";
    // The voice count includes one-shots, while isPlaying() answers for the source's own clip
    // alone.
    EXPECT_EQ(audio().playingVoiceCount(), 1);
    run(0.6f);
    EXPECT_EQ(audio().playingVoiceCount(), 1) << "0.5 s at pitch 0.7 lasts about 0.71 s";
    run(0.2f);
    EXPECT_EQ(audio().playingVoiceCount(), 0);
    EXPECT_EQ(events().size(), 1u) << "a sound that plays out records no stop";
}

TEST_F(AudioSourceTest, ALoopingClipIsRecordedOnceAndKeepsPlaying) {
    gun().clip = music;
    gun().loop = true;
    gun().play();
    run(2.5f);
    EXPECT_TRUE(gun().isPlaying());
    // 2.5 s into a loop of 1 s is half a second into its third round. The tolerance covers about
    // three frames.
    EXPECT_NEAR(gun().playbackTime(), 0.5f, 0.05f);
    // Starting a new round records nothing, so the log keeps the single play.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events().front().kind, AudioEventKind::play);
    EXPECT_TRUE(events().front().loop);
}

TEST_F(AudioSourceTest, ADisabledOrInactiveSourcePlaysNothing) {
    struct Row {
        const char* what;
        bool disable;
        bool deactivate;
    };
    for (const Row& row : {Row{"disabled", true, false}, Row{"inactive object", false, true}}) {
        SCOPED_TRACE(row.what);
        AudioSource& source = gun();
        if (row.disable) source.setEnabled(false);
        if (row.deactivate) source.object().setActive(false);
        // Unlike the one-shot clip passed as an argument, this one is set on the source, so both
        // ways of starting a sound are tried while it is off.
        source.clip = music;
        source.play();
        source.playOneShot(shot);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(audio().playingVoiceCount(), 0);
        EXPECT_TRUE(events().empty());
        // Both switches go back on so that the next row tests its own alone. The log is never
        // cleared, so the second row's check also shows that turning the source on again started
        // nothing.
        source.setEnabled(true);
        source.object().setActive(true);
    }
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    gun().clip = music;
    gun().play();
    gun().playOneShot(shot);
    engine.frame(1.0f / 60.0f);
    gun().stop();
    EXPECT_FALSE(gun().isPlaying());
    EXPECT_EQ(audio().playingVoiceCount(), 0);
    // In order: the play, the one-shot, and one stop for each of the two voices.
    ASSERT_EQ(events().size(), 4u);
    EXPECT_EQ(events()[2].kind, AudioEventKind::stop);
    EXPECT_EQ(events()[3].kind, AudioEventKind::stop);
    gun().stop();
    EXPECT_EQ(events().size(), 4u) << "stopping a silent source records nothing";
}

TEST_F(AudioSourceTest, TurningASourceOffOrDestroyingItSilencesIt) {
    gun().clip = music;
    // A loop cannot run out, so the silence checked below has to come from turning the source off
    // or destroying it.
    gun().loop = true;
    gun().play();
    gun().setEnabled(false);
    EXPECT_FALSE(gun().isPlaying());
    EXPECT_EQ(events().back().kind, AudioEventKind::stop);

    gun().setEnabled(true);
    // The clip is started again so that the destruction has a sounding voice to end.
    gun().play();
    engine.scene().destroy(gun().object());
    // Destroyed objects go away in the course of a frame, so one has to run before the voices are
    // counted.
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(audio().playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, RestartingAClipRecordsAPlayButNoStop) {
    gun().clip = shot;
    gun().play();
    run(0.3f);
    gun().play();
    // No frame has passed since the second play(), so the position is back at the start and not at
    // 0.3 s.
    EXPECT_NEAR(gun().playbackTime(), 0.0f, 1e-6f);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[1].kind, AudioEventKind::play);
    // The restart takes over the source's voice instead of adding a second one beside it.
    EXPECT_EQ(audio().playingVoiceCount(), 1);
}

TEST_F(AudioSourceTest, ASourceSetToPlayOnWakeStartsWithTheScene) {
    // The builder captures the fixture to reach its music clip; it runs inside loadSceneNow below,
    // while the fixture is alive.
    engine.scenes().add("Ambience", 1, [this](Scene& scene) {
        auto& water = scene.createObject("water").addComponent<AudioSource>();
        water.clip = music;
        water.loop = true;
        water.playOnWake = true;
        auto& muted = scene.createObject("muted").addComponent<AudioSource>();
        muted.clip = music;
        muted.playOnWake = true;
        // Switched off while the scene is still being built, so playOnWake finds a disabled source
        // and the log holds water alone.
        muted.setEnabled(false);
    });
    ASSERT_TRUE(engine.loadSceneNow("Ambience"));
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events().front().source, "water");
}

TEST_F(AudioSourceTest, SoundsPlayingWhenTheDeviceOpensCarryOnThere) {
    gun().clip = music;
    gun().loop = true;
    gun().play();
    gun().playOneShot(shot);
    // Short enough that the 0.5 s shot is still sounding when the backend is changed.
    run(0.1f);
    auto device = std::make_unique<NullAudioBackend>();
    // Taken before the move: handing over the unique_ptr passes on ownership but leaves the object
    // where it is, so the reference stays good as long as the audio system keeps the backend.
    const NullAudioBackend& opened = *device;
    audio().setBackend(std::move(device));
    ASSERT_EQ(opened.events().size(), 2u) << "the loop and the one-shot under way";
    EXPECT_EQ(opened.events()[0].clip, "music");
    EXPECT_TRUE(opened.events()[0].loop);
    EXPECT_EQ(opened.events()[1].clip, "shot");
    EXPECT_TRUE(gun().isPlaying());
    gun().stop();
    // The stop must reach the new backend, which shows that the carried-over voices are still tied
    // to their source there.
    EXPECT_EQ(opened.events().back().kind, AudioEventKind::stop) << "and stop there";
}

TEST_F(AudioSourceTest, TheLastListenerTurnedOnIsHeardFrom) {
    engine.scene().find("camera")->transform().setPosition(Vec3(1.0f, 2.0f, 3.0f));
    auto& action = engine.scene().createObject("actionCamera");
    action.transform().setPosition(Vec3(9.0f, 0.0f, 0.0f));
    // This listener comes on after the camera's, which was made with the scene, so it takes over.
    auto& actionEars = action.addComponent<AudioListener>();
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(audio().nullBackend()->listenerPosition(), Vec3(9.0f, 0.0f, 0.0f));
    // With the newer listener off, hearing falls back to the camera's, which was enabled all
    // along.
    actionEars.setEnabled(false);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(audio().nullBackend()->listenerPosition(), Vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(AudioSourceTest, ThePlayersVolumesScaleEachChannelUnderTheMasterOne) {
    struct Case {
        AudioChannel channel;
        float expected;  // source 0.8 under master 0.5: effects 0.5, music 0.25, ambience 0
    };
    audio().setVolumes(0.5f, 0.5f, 0.25f, 0.0f);
    const Case cases[] = {{AudioChannel::effects, 0.2f}, {AudioChannel::music, 0.1f}, {AudioChannel::ambience, 0.0f}};
    for (const Case& c : cases) {
        // Clearing the log makes front() the event of this pass; without it every pass would read
        // the effects one.
        audio().nullBackend()->clearEvents();
        gun().volume = 0.8f;
        gun().channel = c.channel;
        gun().playOneShot(shot);
        // The ambience case is silent, yet it must still record its event: a volume of 0 does not
        // skip the sound.
        ASSERT_EQ(events().size(), 1u);
        // The factors multiply: effects give 0.8 * 0.5 * 0.5 = 0.2 and music 0.8 * 0.5 * 0.25 =
        // 0.1. The channel number is printed to tell which case failed.
        EXPECT_FLOAT_EQ(events().front().volume, c.expected) << static_cast<int>(c.channel);
    }
}

}  // namespace
}  // namespace tl

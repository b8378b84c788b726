// Recording and playing back in one process: a run with a resized screen, two fingers and keys ends where it ended.
#include "app/replay_player.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/frame_loop.hpp"
#include "app/game_setup.hpp"
#include "app/replay_recorder.hpp"
#include "app/view_aim.hpp"
#include "level/mission_launch.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/prefs/prefs_fixture.hpp"
#include "rig/action_camera.hpp"

namespace tl {
namespace {

TEST(ReplayPlayer, AResizedScreenTwoFingersAndKeysPlayBackToTheRecordedEnd) {
    testing::TempFolder folder;
    std::ostringstream err;
    std::optional<replay::Replay> run;
    {
        Engine engine(5);
        HeadlessBackend backend(1024, 768, 60);
        FrameLoop loop(backend, engine);
        Options options;
        options.headless = true;
        options.prefsPath = (folder.path() / "prefs.json").string();
        prepareEngine(engine, options, err);
        ReplayRecorder recorder(engine, 5, [&](const replay::Replay& r) { run = r; }, err);
        recorder.attach();
        loop.setRecorder(&recorder);
        launchMission(engine, *parseMissionChoice("wolf:3"));
        ASSERT_TRUE(engine.loadRequestedSceneNow());
        ASSERT_TRUE(recorder.recording());
        ASSERT_TRUE(loop.start(err));
        Input& input = engine.input();
        input.pointerDown(0, {512, 615});
        loop.frame();
        input.pointerUp(0, {512, 615});
        loop.runFor(1.0);
        // A window made smaller mid-run: the HUD and the buttons scale to it.
        input.setScreenSize(800, 600);
        input.pointerDown(0, {300, 300});
        input.pointerDown(1, {706, 506});
        loop.frame();
        input.pointerMove(0, {340.5f, 310.25f});
        input.pointerUp(1, {706, 506});
        loop.frame();
        input.pointerUp(0, {360, 300});
        input.keyDown(Key::f);
        loop.runFor(2.0);
        recorder.finish();
        loop.stop();
        engine.shutdown();
    }
    ASSERT_TRUE(run);
    ASSERT_EQ(run->screens.size(), 1u);
    EXPECT_EQ(run->screens[0].width, 800);
    EXPECT_EQ(run->frames, 1u + 60u + 2u + 120u);
    EXPECT_EQ(run->input.size(), 5u) << "only the frames with input";

    Engine engine(run->seed);
    HeadlessBackend backend(1024, 768, 60);
    FrameLoop loop(backend, engine);
    Options options;
    options.headless = true;
    options.replayPath = "in memory";
    prepareEngine(engine, options, err);
    ASSERT_TRUE(loop.start(err));
    ReplayPlayer player(engine, *run);
    std::string error;
    ASSERT_TRUE(player.start(error)) << error;
    Input steering;
    while (!player.done()) {
        ASSERT_TRUE(player.queueNext(error)) << error;
        loop.replayFrame(player.nextLength(), steering);
        player.frameDone();
    }
    EXPECT_TRUE(player.endedAsRecorded()) << std::hex << player.endHash() << " vs " << run->endHash;
    EXPECT_EQ(engine.input().screenWidth(), 800);
    EXPECT_TRUE(engine.prefs().path().empty()) << "a replay opens no save";
    loop.stop();
    engine.shutdown();
}

// "Watch again" plays the run in the engine that ran it, so the level it leaves is the run's own,
// its bullet camera still slowing time: that camera gives the physics step back as it goes, and
// the replay's start must not be taken or put back before it has.
TEST(ReplayPlayer, PlayedInTheEngineThatRanItDuringASlowMotionItEndsAsRecorded) {
    testing::TempFolder folder;
    std::ostringstream err;
    std::optional<replay::Replay> run;
    Engine engine(7);
    HeadlessBackend backend(1024, 768, 60);
    FrameLoop loop(backend, engine);
    Options options;
    options.headless = true;
    options.prefsPath = (folder.path() / "prefs.json").string();
    prepareEngine(engine, options, err);
    ReplayRecorder recorder(engine, 7, [&](const replay::Replay& r) { run = r; }, err);
    recorder.attach();
    loop.setRecorder(&recorder);
    launchMission(engine, *parseMissionChoice("stag:1"));
    ASSERT_TRUE(engine.loadRequestedSceneNow());
    ASSERT_TRUE(loop.start(err));
    const float normalStep = engine.time().fixedDeltaTime;
    Input& input = engine.input();
    input.pointerDown(0, {512, 615});
    loop.frame();
    input.pointerUp(0, {512, 615});
    loop.runFor(1.0);
    // F twice: the preset that slows time (AP_HitSlowPreset) for every round.
    for (int press = 0; press < 2; ++press) {
        input.keyDown(Key::f);
        loop.frame();
    }
    std::string error;
    ASSERT_TRUE(aimPlayerView(engine.scene(), "Stag1/body/neck/head", error)) << error;
    loop.noteAim("Stag1/body/neck/head");
    input.pointerDown(0, {904, 648});
    loop.frame();
    input.pointerUp(0, {904, 648});
    loop.frame();
    // The frame after: the bullet camera has the view and has shortened the step.
    loop.frame();
    const AS_ActionCamera* camera = engine.scene().findComponent<AS_ActionCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->InAction) << "the head shot hands the view to the bullet camera";
    ASSERT_LT(engine.time().fixedDeltaTime, normalStep) << "the run ends in slow motion";
    recorder.finish();
    ASSERT_TRUE(run);
    ASSERT_FALSE(run->shots.empty());

    recorder.detach();
    loop.setRecorder(nullptr);
    engine.prefs().beginScratch({});
    {
        ReplayPlayer player(engine, *run);
        ASSERT_TRUE(player.start(error)) << error;
        EXPECT_EQ(engine.time().fixedDeltaTime, normalStep) << "the level starts on the step the run started on";
        Input steering;
        while (!player.done()) {
            ASSERT_TRUE(player.queueNext(error)) << error;
            loop.replayFrame(player.nextLength(), steering);
            player.frameDone();
        }
        EXPECT_TRUE(player.endedAsRecorded()) << std::hex << player.endHash() << " vs " << run->endHash;
    }
    engine.prefs().endScratch();
    loop.stop();
    engine.shutdown();
}

}  // namespace
}  // namespace tl

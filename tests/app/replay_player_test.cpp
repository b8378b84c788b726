// Recording and playing back in one process: a run with a resized screen, two fingers and keys ends where it ended.
#include "app/replay_player.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/frame_loop.hpp"
#include "app/game_setup.hpp"
#include "app/replay_recorder.hpp"
#include "level/mission_launch.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/prefs/prefs_fixture.hpp"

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

}  // namespace
}  // namespace tl

// The run path over the backend contract: call order in a frame, drawing before end-of-frame loads, frame counts and real time.
#include "app/frame_loop.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/settings/settings.hpp"
#include "support/probe_component.hpp"

namespace tl {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Keeps the links it is handed.
struct RecordingOpener : LinkOpener {
    // Holds the links in the order they arrived. open() reports success for each, so a false seen
    // by a test comes from before the opener.
    std::vector<std::string> opened;
    bool open(const std::string& link) override {
        opened.push_back(link);
        return true;
    }
};

/// A backend that writes down what it is asked, in order, and plays back frame lengths and a window close.
class RecordingBackend final : public Backend {
public:
    RecordingOpener opener;
    // Tests compare this log as a whole, so an extra, missing or swapped call fails them.
    std::vector<std::string> calls;
    /// Lengths frameSeconds() hands out in turn; 0.25 s once they run out.
    std::deque<float> lengths;
    // What fixedFrameRate() reports. At 0 the loop runs in real time on the lengths from
    // frameSeconds(); above 0 a time is turned into a number of frames.
    int rate = 0;
    /// pollEvents() reports the window closed on this call (1-based); 0 never.
    int closeOnPoll = 0;
    /// Called from pollEvents(), to do something before a frame.
    std::function<void()> onPoll;
    /// What draw() saw: the running scene and how many GUI passes the probe had.
    std::vector<std::string> drawnScenes;
    // Not owned. draw() follows it whenever it is set, so a test must clear it once the probe's
    // scene is gone.
    const testing::ProbeComponent* probe = nullptr;
    std::vector<int> guiPassesAtDraw;
    // Makes open() write its message and return false; the call is still logged.
    bool openFails = false;
    /// Whether openAudioDevice() hands out a device, and the device as it went out and came back.
    bool givesDevice = false;
    // The bare address, kept because ownership moves out with the return value of
    // openAudioDevice().
    AudioBackend* givenDevice = nullptr;
    // Holds the device once it has come back, so it is still alive when the test compares
    // addresses.
    std::unique_ptr<AudioBackend> returnedDevice;

    const char* name() const override { return "recording"; }
    bool open(Engine&, std::ostream& err) override {
        calls.push_back("open");
        if (openFails) err << "no window here\n";
        return !openFails;
    }
    void close() override { calls.push_back("close"); }
    bool pollEvents(Input&) override {
        calls.push_back("poll");
        ++polls_;
        if (onPoll) onPoll();
        // The count is raised before the test, so with closeOnPoll at 3 the first two polls return
        // true and the third and later ones false.
        return closeOnPoll == 0 || polls_ < closeOnPoll;
    }
    float frameSeconds() override {
        calls.push_back("time");
        if (lengths.empty()) return 0.25f;
        const float length = lengths.front();
        lengths.pop_front();
        return length;
    }
    int fixedFrameRate() const override { return rate; }
    void draw(Engine& engine) override {
        calls.push_back("draw");
        drawnScenes.push_back(engine.scene().name());
        // Records how many GUI passes had run by the time of drawing, which is how a test sees
        // their order.
        if (probe) guiPassesAtDraw.push_back(probe->guis);
    }
    void present(Engine&) override { calls.push_back("present"); }
    bool saveScreenshot(const std::string&, std::string& error) override {
        error = "none";
        return false;
    }
    std::unique_ptr<AudioBackend> openAudioDevice(Log&) override {
        calls.push_back("audio");
        // A null result means this backend has no sound device to offer; the call is logged either
        // way.
        if (!givesDevice) return nullptr;
        auto device = std::make_unique<NullAudioBackend>();
        givenDevice = device.get();
        return device;
    }
    void closeAudioDevice(std::unique_ptr<AudioBackend> device) override {
        calls.push_back("audio back");
        returnedDevice = std::move(device);
    }
    SaveStore& saveStore() override { return defaultSaveStore(); }
    LinkOpener& linkOpener() override { return opener; }

private:
    int polls_ = 0;
};

class FrameLoopTest : public ::testing::Test {
protected:
    // Registers two scenes so a test can switch between them, and loads the first at once: tests
    // use engine.scene() before the loop has run a frame.
    void SetUp() override {
        engine.scenes().add("Menu", 0, [](Scene& scene) { scene.createObject("menu"); });
        engine.scenes().add("Level", 1, [](Scene& scene) { scene.createObject("level"); });
        ASSERT_TRUE(engine.loadSceneNow("Menu"));
    }
    /// Starts the loop and forgets the start-up calls, so tests see frames only.
    void start(FrameLoop& loop) {
        std::ostringstream err;
        ASSERT_TRUE(loop.start(err));
        backend.calls.clear();
    }

    // Declared before the engine so that it is destroyed after it: the engine goes on using the
    // backend's link opener.
    RecordingBackend backend;
    Engine engine;
};

TEST_F(FrameLoopTest, AFrameIsEventsThenTimeThenTheEngineFrameThatDrawsThenPresent) {
    FrameLoop loop(backend, engine);
    std::ostringstream err;
    ASSERT_TRUE(loop.start(err));
    // The window is opened before the sound device is asked for.
    EXPECT_THAT(backend.calls, ElementsAre("open", "audio"));
    backend.calls.clear();
    EXPECT_TRUE(loop.frame());
    EXPECT_THAT(backend.calls, ElementsAre("poll", "time", "draw", "present"));
    EXPECT_EQ(loop.framesRun(), 1);
    loop.stop();
    // The second stop() must change nothing; the log below holds a single "close".
    loop.stop();
    EXPECT_THAT(backend.calls, ElementsAre("poll", "time", "draw", "present", "close"));
}

TEST_F(FrameLoopTest, DrawingComesAfterTheGuiPassAndBeforeTheSceneLoadAtTheEndOfTheFrame) {
    auto& probe = engine.scene().find("menu")->addComponent<testing::ProbeComponent>();
    backend.probe = &probe;
    // The load is asked for while events are polled, before the engine's frame, yet that frame
    // still draws Menu. The check on the name keeps the second frame from asking for Level again.
    backend.onPoll = [this] {
        if (engine.scene().name() == "Menu") engine.loadScene("Level");
    };
    FrameLoop loop(backend, engine);
    start(loop);
    loop.frame();
    EXPECT_THAT(backend.drawnScenes, ElementsAre("Menu"));
    // One pass had already run when draw() was called, so the GUI of a frame is complete before it
    // is drawn.
    EXPECT_THAT(backend.guiPassesAtDraw, ElementsAre(1));
    EXPECT_EQ(engine.scene().name(), "Level");
    // The probe belonged to Menu, which is no longer the running scene, so the pointer is dropped
    // before the next draw() can follow it.
    backend.probe = nullptr;
    loop.frame();
    EXPECT_THAT(backend.drawnScenes, ElementsAre("Menu", "Level"));
}

TEST_F(FrameLoopTest, AfterStopTheEngineNoLongerDraws) {
    FrameLoop loop(backend, engine);
    start(loop);
    loop.stop();
    // Runs the engine directly, past the loop. A drawing hook left in place by stop() would still
    // reach the backend and add a scene name.
    engine.frame(0.016f);
    EXPECT_THAT(backend.drawnScenes, IsEmpty());
}

TEST_F(FrameLoopTest, StopHandsTheSoundDeviceBackBeforeTheWindowClosesAndTheEnginePlaysOnSilent) {
    backend.givesDevice = true;
    FrameLoop loop(backend, engine);
    start(loop);
    // The engine plays through the very device it was handed, not through a wrapper or a copy.
    EXPECT_EQ(&engine.system<AudioSystem>().backend(), backend.givenDevice);
    loop.stop();
    loop.stop();
    // The device goes back while the window is still open, and the repeated stop() hands nothing
    // back twice.
    EXPECT_THAT(backend.calls, ElementsAre("audio back", "close"));
    EXPECT_EQ(backend.returnedDevice.get(), backend.givenDevice);
    EXPECT_NE(&engine.system<AudioSystem>().backend(), backend.givenDevice);
    // After the hand-over the engine has a null backend in place, so sounds played later still
    // have somewhere to go.
    EXPECT_NE(engine.system<AudioSystem>().nullBackend(), nullptr);
}

TEST_F(FrameLoopTest, WithoutADeviceOfItsOwnTheBackendGetsNothingBackAndTheRecordingOneStays) {
    FrameLoop loop(backend, engine);
    start(loop);
    // givesDevice is false here, so the engine is already on a null backend. The same object must
    // still be there after stop(), which shows that it was not replaced.
    NullAudioBackend* recording = engine.system<AudioSystem>().nullBackend();
    loop.stop();
    EXPECT_THAT(backend.calls, ElementsAre("close"));
    EXPECT_EQ(engine.system<AudioSystem>().nullBackend(), recording);
}

TEST_F(FrameLoopTest, AFailedOpenReportsFalseAndLeavesNothingToClose) {
    backend.openFails = true;
    FrameLoop loop(backend, engine);
    std::ostringstream err;
    EXPECT_FALSE(loop.start(err));
    EXPECT_EQ(err.str(), "no window here\n");
    // start() gave up after the failed open, so no sound device was requested, and stop() must not
    // close a window that never opened.
    loop.stop();
    EXPECT_THAT(backend.calls, ElementsAre("open"));
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsTheRunBeforeThatFrame) {
    backend.closeOnPoll = 3;
    FrameLoop loop(backend, engine);
    start(loop);
    // Ten frames are asked for, but the third poll reports the window closed: frames 1 and 2
    // count, and the third ends before it is counted.
    loop.frames(10);
    EXPECT_EQ(loop.framesRun(), 2);
    EXPECT_TRUE(loop.over());
    // Once the run is over, a further frame() returns false and leaves the count alone.
    EXPECT_FALSE(loop.frame());
    EXPECT_EQ(loop.framesRun(), 2);
}

TEST_F(FrameLoopTest, AQuitEndsTheRunAfterTheFrameItCameIn) {
    // The quit is raised during the first poll. Unlike a closed window it lets the current frame
    // finish, so the count is 1 and not 0.
    backend.onPoll = [this] { engine.app().quit(); };
    FrameLoop loop(backend, engine);
    start(loop);
    loop.runUntilOver();
    EXPECT_EQ(loop.framesRun(), 1);
}

TEST_F(FrameLoopTest, InRealTimeFramesRunUntilTheirLengthsAddUpWithTheShareOfEach) {
    backend.lengths = {0.0f, 0.5f, 0.25f, 0.5f, 0.5f};
    FrameLoop loop(backend, engine);
    start(loop);
    std::vector<float> shares;
    // The lengths add up to 0, 0.5, 0.75 and 1.25 s. The fourth frame passes the 1 s asked for, so
    // its share is capped at 1 and the fifth length is not used.
    loop.runFor(1.0, false, [&](float share) { shares.push_back(share); });
    EXPECT_EQ(loop.framesRun(), 4);
    EXPECT_THAT(shares, ElementsAre(0.0f, 0.5f, 0.75f, 1.0f));
}

TEST_F(FrameLoopTest, InRealTimeNoTimeRunsNoFrameUnlessOneIsAskedFor) {
    FrameLoop loop(backend, engine);
    start(loop);
    loop.runFor(0.0);
    EXPECT_EQ(loop.framesRun(), 0);
    std::vector<float> shares;
    // With no time to divide by, the one frame that was asked for reports a share of 1, the same
    // as the last frame of any other run.
    loop.runFor(0.0, true, [&](float share) { shares.push_back(share); });
    EXPECT_THAT(shares, ElementsAre(1.0f));
}

/// Frames that a time takes at a fixed frame rate.
struct FixedRateCase {
    const char* name;
    double seconds;
    int rate;
    // Passed to runFor(): whether a time of 0 still runs one frame.
    bool atLeastOne;
    // The expected count, which is seconds times rate, rounded, apart from the cases near zero.
    long frames;
};
void PrintTo(const FixedRateCase& c, std::ostream* out) {
    *out << c.seconds << " s at " << c.rate << " fps" << (c.atLeastOne ? " (at least one)" : "") << " -> "
         << c.frames;
}

// Builds on FrameLoopTest for its backend, engine and start(), and adds the case as a parameter.
class FixedRateTest : public FrameLoopTest, public ::testing::WithParamInterface<FixedRateCase> {};

TEST_P(FixedRateTest, RunsTheNearestWholeNumberOfFrames) {
    const FixedRateCase& c = GetParam();
    backend.rate = c.rate;
    FrameLoop loop(backend, engine);
    start(loop);
    std::vector<float> shares;
    // 0.11 s at 60 fps is 6.6 frames and runs 7; 2.5 s at 4 fps is 10. 0.001 s is 0.06 of a frame
    // and would round to none, but a time above 0 gets at least one.
    loop.runFor(c.seconds, c.atLeastOne, [&](float share) { shares.push_back(share); });
    EXPECT_EQ(loop.framesRun(), c.frames);
    // A run without frames reports no share, and back() on an empty vector is undefined.
    if (!shares.empty()) {
        EXPECT_FLOAT_EQ(shares.back(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Times, FixedRateTest,
    ::testing::Values(FixedRateCase{"OneSecond", 1.0, 60, false, 60}, FixedRateCase{"Rounded", 0.11, 60, false, 7},
                      FixedRateCase{"TinyTimeIsOneFrame", 0.001, 60, false, 1},
                      FixedRateCase{"NoTime", 0.0, 60, false, 0},
                      FixedRateCase{"NoTimeAtLeastOne", 0.0, 60, true, 1},
                      FixedRateCase{"SlowRate", 2.5, 4, false, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameLoopTest, InRealTimeTheEngineGetsWholeMillisecondsAndKeepsRealTime) {
    // What a replay stores in a byte or two: the rounding's remainder goes into the next frame.
    backend.lengths = {0.0f, 0.0004f, 0.0004f, 0.0166f, 0.0171f, 0.0169f, 0.0168f};
    FrameLoop loop(backend, engine);
    start(loop);
    std::vector<float> handed;
    double real = 0.0;
    // In milliseconds, with the remainder carried on: 0.4 gives 0, 0.8 gives 1, 16.4 gives 16,
    // 17.5 gives 18, 16.4 gives 16 and 17.2 gives 17. The opening 0 only starts the clock.
    for (size_t i = 0; i < 7; ++i) {
        loop.frame();
        handed.push_back(engine.time().unscaledDeltaTime);
    }
    for (float length : {0.0004f, 0.0004f, 0.0166f, 0.0171f, 0.0169f, 0.0168f}) real += length;
    double total = 0.0;
    for (float length : handed) {
        const double ms = static_cast<double>(length) * 1000.0;
        // A float can't hold most milliseconds exactly, so the test rounds to a whole number of
        // them, converts back and wants the identical float.
        EXPECT_EQ(static_cast<float>(std::round(ms) / 1000.0), length) << "a whole number of milliseconds";
        total += length;
    }
    EXPECT_EQ(handed[1], 0.0f) << "under half a millisecond waits for the next frame";
    EXPECT_EQ(handed[2], 0.001f);
    EXPECT_EQ(handed[3], 0.016f);
    EXPECT_EQ(handed[4], 0.018f);
    // The carried remainder is at most half a millisecond, so the totals may not drift further
    // apart: here 68 ms were handed out for 68.2 real ones.
    EXPECT_NEAR(total, real, 0.0005);
}

TEST_F(FrameLoopTest, ACaptionIsDrawnOverEachShownFrameAndOnceOverARedrawnOne) {
    FrameLoop loop(backend, engine);
    start(loop);
    std::string caption = "Replay  1x";
    // The function reads the variable by reference, so changing the text later needs no second
    // setCaption().
    loop.setCaption([&] { return caption; });
    loop.frame();
    EXPECT_EQ(engine.gui().drawList().findText("Replay  1x").size(), 1u);
    Input steering;
    caption = "Replay  paused";
    // Three redraws of one frame must leave a single caption in the draw list, so each has to
    // remove the one before it.
    for (int i = 0; i < 3; ++i) loop.redraw(steering);
    EXPECT_TRUE(engine.gui().drawList().findText("Replay  1x").empty()) << "the old caption gives way";
    EXPECT_EQ(engine.gui().drawList().findText("Replay  paused").size(), 1u) << "redraws do not pile captions up";
    // An empty function turns the caption off from the next frame on.
    loop.setCaption({});
    loop.frame();
    EXPECT_TRUE(engine.gui().drawList().findText("Replay  paused").empty());
}

TEST_F(FrameLoopTest, TheEngineOpensLinksWithTheBackendsOpener) {
    // The loop is never started here: constructing it is enough to connect the engine to the
    // backend's opener.
    FrameLoop loop(backend, engine);
    EXPECT_TRUE(engine.app().openLink("https://example.org"));
    // The opener would have returned true, so the engine itself refuses the plain http link, and
    // the list below shows it was not passed on.
    EXPECT_FALSE(engine.app().openLink("http://example.org"));
    EXPECT_THAT(backend.opener.opened, ElementsAre("https://example.org"));
}

TEST_F(FrameLoopTest, TheHeadlessBackendRunsFixedFramesOfItsRateOnItsScreen) {
    HeadlessBackend headless(320, 200, 50);
    FrameLoop loop(headless, engine);
    std::ostringstream err;
    ASSERT_TRUE(loop.start(err));
    // The rate of 50 turns one second into 50 frames of 0.02 s, without waiting on a clock.
    loop.runFor(1.0);
    EXPECT_EQ(loop.framesRun(), 50);
    EXPECT_NEAR(engine.time().time, 1.0, 1e-4);
    EXPECT_EQ(engine.input().screenWidth(), 320);
    EXPECT_EQ(engine.input().screenHeight(), 200);
    std::string error;
    EXPECT_FALSE(headless.saveScreenshot("x.png", error));
    EXPECT_THAT(error, ::testing::HasSubstr("without --headless"));
}

TEST_F(FrameLoopTest, AScriptStopsWhenTheWindowCloses) {
    backend.closeOnPoll = 2;
    FrameLoop loop(backend, engine);
    start(loop);
    std::ostringstream errors;
    ScriptRunner runner(loop, errors);
    // The second poll closes the window, so only the frame of the tap runs. The expect line names
    // a scene that does not exist and would fail if reached; a result of 0 with no errors shows
    // the script stopped before it.
    const ScriptParseResult script = parseScript("tap 1 1\nwait 5\nexpect scene=Nowhere\n");
    ASSERT_FALSE(script.error);
    EXPECT_EQ(runner.run(script.lines), 0);
    EXPECT_EQ(loop.framesRun(), 1);
    EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

/// A window that can be switched, by the game or by the player's own key.
class SwitchableBackend final : public Backend {
public:
    // The state of the window itself. Tests write it directly to stand for the player's key, which
    // bypasses setFullscreen() and so is not counted.
    bool isFullscreen = false;
    int switches = 0;
    const char* name() const override { return "switchable"; }
    bool open(Engine&, std::ostream&) override { return true; }
    void close() override {}
    bool pollEvents(Input&) override { return true; }
    float frameSeconds() override { return 1.0f / 60.0f; }
    int fixedFrameRate() const override { return 60; }
    void draw(Engine&) override {}
    void present(Engine&) override {}
    bool saveScreenshot(const std::string&, std::string&) override { return false; }
    std::unique_ptr<AudioBackend> openAudioDevice(Log&) override { return nullptr; }
    void setFullscreen(bool on) override {
        // Only real changes count, so a call that repeats the current state leaves the number as
        // it is.
        if (on != isFullscreen) ++switches;
        isFullscreen = on;
    }
    bool fullscreen() const override { return isFullscreen; }
    SaveStore& saveStore() override { return defaultSaveStore(); }
    LinkOpener& linkOpener() override { return opener; }
    RecordingOpener opener;
};

class FullscreenSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Menu", 0, [](Scene& scene) { scene.createObject("menu"); });
        ASSERT_TRUE(engine.loadSceneNow("Menu"));
        // Keeps the settings in memory, so a changed value does not depend on or alter a save
        // file.
        engine.system<Settings>().openInMemory();
    }
    SwitchableBackend backend;
    Engine engine;
};

TEST_F(FullscreenSettingTest, TheSettingSwitchesTheWindowAndThePlayersKeyTheSetting) {
    FrameLoop loop(backend, engine);
    std::ostringstream err;
    ASSERT_TRUE(loop.start(err));
    loop.frame();
    EXPECT_FALSE(backend.isFullscreen);

    // The first direction: a changed setting reaches the window on the next frame, with exactly
    // one switch.
    engine.system<Settings>().change([](SettingsValues& v) { v.fullscreen = true; });
    loop.frame();
    EXPECT_TRUE(backend.isFullscreen);
    EXPECT_EQ(backend.switches, 1);

    backend.isFullscreen = false;  // the player's key, inside the backend
    loop.frame();
    EXPECT_FALSE(engine.system<Settings>().values().fullscreen);
    // A second frame is needed to show that the two have settled: a loop that still held the old
    // setting would switch the window back here.
    loop.frame();
    EXPECT_FALSE(backend.isFullscreen);
    EXPECT_EQ(backend.switches, 1) << "the setting followed the window; nothing switched back";
}

TEST_F(FullscreenSettingTest, AWindowOpenedFullscreenByItsFlagLeavesTheSettingAlone) {
    backend.isFullscreen = true;  // --fullscreen
    FrameLoop loop(backend, engine);
    std::ostringstream err;
    ASSERT_TRUE(loop.start(err));
    // Window and setting differ from the start, but neither changes afterwards. The loop must
    // react to changes and not to the difference, or one side would overwrite the other.
    loop.frames(3);
    EXPECT_TRUE(backend.isFullscreen);
    EXPECT_FALSE(engine.system<Settings>().values().fullscreen);
}

}  // namespace
}  // namespace tl

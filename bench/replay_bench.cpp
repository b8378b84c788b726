// Replays: the file size of a minute of play in the busiest level, and how fast a headless replay runs,
// in simulated seconds per second of wall time (target: at least 100 times real time).
//
// The minute is played as a mouse player on the desktop plays: frames of whole milliseconds as a
// window hands them over (17, 17, 16 ms), the start button, then every three seconds a drag of a
// second across the view in whole pixels and a shot, and the zoom stepped every ten seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <sstream>

#include "app/replay_player.hpp"
#include "app/replay_recorder.hpp"
#include "live_level.hpp"

namespace tl {
namespace {

constexpr int kMinuteFrames = 3600;

float windowFrame(int frame) { return frame % 3 == 2 ? 0.016f : 0.017f; }

/// The minute's input for `frame`, queued as the window's events would be.
void playerInput(Input& input, int frame) {
    const auto at = [&](float x, float y) { return Vec2(x, y); };
    if (frame == 30) input.pointerDown(0, at(512, 617));
    if (frame == 32) input.pointerUp(0, at(512, 617));
    if (frame < 90) return;
    const int beat = (frame - 90) % 180;  // three seconds
    const int round = (frame - 90) / 180;
    const float sweep = round % 2 == 0 ? 4.0f : -4.0f;
    if (beat == 0) input.pointerDown(0, at(400, 300));
    if (beat > 0 && beat <= 60) input.pointerMove(0, at(400 + sweep * static_cast<float>(beat), 300 + static_cast<float>(beat % 7)));
    if (beat == 61) input.pointerUp(0, at(400 + sweep * 60, 300));
    if (beat == 80) input.pointerDown(0, at(904, 648));
    if (beat == 83) input.pointerUp(0, at(904, 648));
    if (beat == 120 && round % 3 == 0) input.pointerDown(0, at(100, 420));
    if (beat == 123 && round % 3 == 0) input.pointerUp(0, at(100, 420));
}

/// A minute of play in `scene`, recorded.
std::optional<replay::Replay> recordMinute(const std::string& scene) {
    bench::ScratchPrefs prefs;
    std::ostringstream errors;
    Engine engine;
    bench::prepareLevelEngine(engine, prefs, errors);
    std::optional<replay::Replay> run;
    ReplayRecorder recorder(engine, 1, {}, errors);
    recorder.attach();
    GUI_ControllerState::time_Limit = bench::kEndlessSeconds;
    DragonCounterState::totalanimals = bench::kUnreachableTarget;
    if (!engine.loadSceneNow(scene)) return std::nullopt;
    for (int f = 0; f < kMinuteFrames; ++f) {
        playerInput(engine.input(), f);
        recorder.beforeFrame(windowFrame(f));
        engine.frame(windowFrame(f));
        recorder.afterFrame();
    }
    run = recorder.finish();
    recorder.detach();
    engine.shutdown();
    return run;
}

const std::string& busiestScene() {
    static const std::string scene = bench::findBusiestLevel().scene;
    return scene;
}

const std::optional<replay::Replay>& minute() {
    static const std::optional<replay::Replay> run = recordMinute(busiestScene());
    return run;
}

void ReplayFileSize(benchmark::State& state) {
    const auto& run = minute();
    if (!run) {
        state.SkipWithError("the busiest level did not load");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = replay::encode(*run).size();
        benchmark::DoNotOptimize(bytes);
    }
    double seconds = 0.0;
    for (const replay::FrameTimeRun& r : run->frameTimes) seconds += static_cast<double>(r.seconds) * r.count;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_minute"] = static_cast<double>(bytes) * 60.0 / seconds;
    state.counters["frames_with_input"] = static_cast<double>(run->input.size());
    state.counters["shots"] = static_cast<double>(run->shots.size());
    state.SetLabel(run->scene);
}
BENCHMARK(ReplayFileSize)->Unit(benchmark::kMicrosecond);

void ReplayHeadless(benchmark::State& state) {
    const auto& run = minute();
    if (!run) {
        state.SkipWithError("the busiest level did not load");
        return;
    }
    const std::vector<float> lengths = replay::frameLengths(*run);
    double simulated = 0.0;
    double wall = 0.0;
    bool asRecorded = true;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        // A whole replay as --replay plays it headless: set-up, the level's load and every frame.
        std::ostringstream errors;
        Engine engine(run->seed);
        Options options;
        options.headless = true;
        options.replayPath = "bench";
        prepareEngine(engine, options, errors);
        ReplayPlayer player(engine, *run);
        std::string error;
        if (!player.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        while (!player.done()) {
            if (!player.queueNext(error)) break;
            engine.frame(player.nextLength());
            player.frameDone();
        }
        asRecorded = asRecorded && player.endedAsRecorded();
        engine.shutdown();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        for (float l : lengths) simulated += l;
    }
    state.counters["simulated_seconds_per_second"] = simulated / wall;
    state.counters["ended_as_recorded"] = asRecorded ? 1 : 0;
    state.SetLabel(run->scene);
}
BENCHMARK(ReplayHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();

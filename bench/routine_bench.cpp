// Cost of routines per waiting component (time per iteration = one headless frame): N components
// each looping on `nextFrame()` or on short random waits, against N components with a plain update.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/scene/engine.hpp"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct PlainUpdater : ComponentOf<PlainUpdater> {
    int ticks = 0;
    void onUpdate() override { ++ticks; }
};

struct FrameWaiter : ComponentOf<FrameWaiter> {
    int ticks = 0;
    void onStart() override { startRoutine(everyFrame()); }
    Routine everyFrame() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
};

// Waits of 0 to 0.1 s: most frames only a part of the components is due.
struct RandomWaiter : ComponentOf<RandomWaiter> {
    int ticks = 0;
    void onStart() override { startRoutine(shortWaits()); }
    Routine shortWaits() {
        for (;;) {
            ++ticks;
            co_await wait(random().range(0.0f, 0.1f));
        }
    }
};

template <class C>
void runFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.scenes().add("Bench", 0, [count](Scene& scene) {
        for (int i = 0; i < count; ++i) scene.createObject("c").addComponent<C>();
    });
    engine.loadSceneNow("Bench");
    engine.run(10, kFrame);  // past the starts and the first waits
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    for (auto _ : state) engine.frame(kFrame);
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds * 1e6 / frames;
    state.counters["ns_per_component"] = seconds * 1e9 / (frames * count);
    state.counters["waiting"] = static_cast<double>(engine.scheduler().size());
}

void BM_PlainUpdates(benchmark::State& state) { runFrames<PlainUpdater>(state); }
void BM_NextFrameRoutines(benchmark::State& state) { runFrames<FrameWaiter>(state); }
void BM_RandomWaitRoutines(benchmark::State& state) { runFrames<RandomWaiter>(state); }

BENCHMARK(BM_PlainUpdates)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextFrameRoutines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RandomWaitRoutines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();

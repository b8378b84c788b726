// Cost of the engine's frame (time per iteration = one frame): an empty scene, 1,000 objects
// with three components each, and start-up to the first menu frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <unistd.h>

#include "app/game_setup.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

struct Spinner : ComponentOf<Spinner> {
    void onUpdate() override { transform().rotate({0.0f, 90.0f * time().deltaTime, 0.0f}); }
};
struct Stepper : ComponentOf<Stepper> {
    float velocity = 0.0f;
    void onStep() override { velocity += -9.81f * time().deltaTime; }
};
struct Follower : ComponentOf<Follower> {
    float height = 0.0f;
    void onLateUpdate() override { height = transform().position().y; }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    Engine engine;
    engine.scenes().add("Empty", 0, [](Scene&) {});
    engine.loadSceneNow("Empty");
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

void BM_ThousandObjectsFrame(benchmark::State& state) {
    Engine engine;
    engine.scenes().add("Busy", 0, [](Scene& scene) {
        for (int i = 0; i < 1000; ++i) {
            auto& object = scene.createObject("object");
            object.transform().setPosition({static_cast<float>(i % 32), 0.0f, static_cast<float>(i / 32)});
            object.addComponent<Spinner>();
            object.addComponent<Stepper>();
            object.addComponent<Follower>();
        }
    });
    engine.loadSceneNow("Busy");
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_ThousandObjectsFrame)->Unit(benchmark::kMicrosecond);

// From nothing to the first frame of the main menu, as the program starts (target: 250 ms or less).
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    char folder[] = "/tmp/timberline-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    Options options;
    options.headless = true;
    options.prefsPath = std::string(folder) + "/prefs.json";
    std::ostringstream errors;
    for (auto _ : state) {
        Engine engine;
        prepareEngine(engine, options, errors);
        startFirstScene(engine, options, errors);
        engine.frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine.time().frameCount);
    }
    std::remove(options.prefsPath.c_str());
    rmdir(folder);
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();

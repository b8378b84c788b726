// Cost of the engine's frame (time per iteration = one frame): an empty scene, 1,000 objects
// with three components each, herds of nine-part animals of which only the roots take a
// callback (the frame walks only components that override one), and start-up to the first menu frame.
#include <benchmark/benchmark.h>

#include <chrono>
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

// A body part that only carries data, as mesh renderers and colliders do: the frame never calls it.
struct BodyPart : ComponentOf<BodyPart> {
    float radius = 0.1f;
};
struct Walker : ComponentOf<Walker> {
    void onUpdate() override { transform().translate({0.0f, 0.0f, 1.0f * time().deltaTime}); }
};

// N nine-part animals (a root and eight joints, each with a data component) with only the root
// moving: the frame's walk should cost only the N roots that take a callback.
void BM_NinePartAnimalsFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.scenes().add("Herd", 0, [count](Scene& scene) {
        for (int i = 0; i < count; ++i) {
            auto& root = scene.createObject("animal");
            root.transform().setPosition({static_cast<float>(i % 32) * 3.0f, 0.0f, static_cast<float>(i / 32) * 3.0f});
            root.addComponent<Walker>();
            root.addComponent<BodyPart>();
            Transform* parent = &root.transform();
            for (int j = 0; j < 8; ++j) {
                auto& joint = scene.createObject("joint", j % 2 == 0 ? &root.transform() : parent);
                joint.transform().setLocalPosition({0.0f, 0.2f, 0.3f});
                joint.addComponent<BodyPart>();
                parent = &joint.transform();
            }
        }
    });
    engine.loadSceneNow("Herd");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds / frames * 1e6;
    state.counters["ns_per_animal"] = seconds / frames / count * 1e9;
}
BENCHMARK(BM_NinePartAnimalsFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

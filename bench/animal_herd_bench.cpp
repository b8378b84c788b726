// A herd on one terrain (time per iteration = one frame): animals of every kind with a patrolling class,
// each walking its own square of waypoints, animated, following a 257 × 257 terrain, headless.
// Target: 1,000 animals in 1 ms a frame or less (1 µs an animal), growing linearly to 10,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "assets/terrain_heights.hpp"
#include "core/match_state.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "scenes/animal_range.hpp"
#include "scenes/predator_range_scene.hpp"
#include "scenes/bird_range_scene.hpp"
#include "scenes/scene_catalog.hpp"
#include "scenes/small_game_range_scene.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl {
namespace {

/// One line per patrolling class; the herd takes them in turn.
struct HerdKind {
    const char* label;
    PlacePatroller place;
};
constexpr HerdKind kHerdKinds[] = {
    {"Stag_Controller", placeStagController},
    {"Stag_Controller_Snow", placeSnowStag},
    {"StagController_Walking", placeWalkingStag},
    {"StagHeadShoot_Controller", placeHeadShotStag},
    {"Wolf_Controller", placeAttackingWolf},
    {"Wolf_Controller_New", placePatrollingWolf},
    {"LionController", placeLion},
    {"Bear_Controller_Snow", placeSnowBear},
    {"Rabbit_ControllerNew", placePatrolRabbit},
    {"BoarController_Walk", placeWalkingBoar},
    {"Duck_ControllerNew", placeCirclingDuck},
    {"Eagle_controllerNew", placeCirclingEagle},
};

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpacing = 14.0f;
constexpr float kSquare = 9.0f;

void buildHerd(Scene& scene, int count) {
    const HillsShape hills = rangeHills();
    SceneObject& ground = scene.createObject("Terrain");
    ground.transform().setPosition({-hills.size * 0.5f, 0.0f, -hills.size * 0.5f});
    ground.addComponent<TerrainCollider>().setHeights(hills.resolution, {hills.size, hills.size},
                                                     rollingHills(hills, 7));
    // Far from every animal, so the snow stags never take an alarm.
    SceneObject& hunter = scene.createObject("Hunter");
    hunter.transform().setPosition({0.0f, 0.0f, -5000.0f});

    // A square grid centred on the terrain; beyond its edges the terrain reads its edge height.
    int side = 1;
    while (side * side < count) ++side;
    const float origin = -0.5f * kSpacing * static_cast<float>(side - 1);
    for (int i = 0; i < count; ++i) {
        const float x = origin + kSpacing * static_cast<float>(i % side);
        const float z = origin + kSpacing * static_cast<float>(i / side);
        PatrolPlacement placement;
        placement.name = "Animal" + std::to_string(i);
        const Vec3 corners[4] = {{x, 0, z}, {x, 0, z + kSquare}, {x - kSquare, 0, z + kSquare}, {x - kSquare, 0, z}};
        for (int c = 0; c < 4; ++c) {
            SceneObject& point = scene.createObject(placement.name + "_" + std::to_string(c + 1));
            point.transform().setPosition(corners[c]);
            placement.waypoints[static_cast<size_t>(c)] = &point;
        }
        placement.hunter = &hunter;
        const HerdKind& kind = kHerdKinds[static_cast<size_t>(i) % std::size(kHerdKinds)];
        kind.place(scene, placement);
    }
}

void BM_AnimalHerdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SharedStateRegistry::instance().resetAll();
    Engine engine;
    engine.scenes().add("Herd", 0, [count](Scene& scene) { buildHerd(scene, count); });
    if (!engine.loadSceneNow("Herd")) {
        state.SkipWithError("the herd scene did not load");
        return;
    }
    GUI_ControllerState::gameover = false;
    // Long enough for the herd to spread over walking, standing and waiting.
    for (int i = 0; i < 600; ++i) engine.frame(kFrame);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.frame(kFrame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds / frames * 1e6;
    state.counters["us_per_animal"] = seconds / frames / count * 1e6;
    // Every standing animal starts a wait each frame, as its patrol does; this many are pending.
    state.counters["waits_pending"] = static_cast<double>(engine.scheduler().size());
    SharedStateRegistry::instance().resetAll();
}
BENCHMARK(BM_AnimalHerdFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();

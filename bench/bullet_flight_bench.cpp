// Cost of bullets in flight: a level-sized range (terrain, 60 colliders, the player rig) with and without 20 rounds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/bullet.hpp"
#include "rig/body_hit_zone.hpp"
#include "scenes/player_rig.hpp"

namespace tl {
namespace {

// Two frame times are measured on the same range, and their difference is what the flying rounds
// cost. Constructing `Range` resets the shared state, loads the scene through `buildRange` and
// lets it settle, so each benchmark starts from the same layout. The second benchmark then calls
// `topUp` before each timed frame, which counts the live rounds and spawns copies of the rig's
// "Bullet" object to fill the gap.
constexpr int kTerrainResolution = 257;
constexpr float kTerrainSize = 512.0f;
constexpr int kColliders = 60;
constexpr int kBulletsInFlight = 20;
constexpr float kFrame = 1.0f / 60.0f;

void buildRange(Scene& scene) {
    // The fixed seed gives the same layout on each run, as long as the order of the draws below is
    // kept.
    Random random(7);
    std::vector<float> heights(static_cast<size_t>(kTerrainResolution * kTerrainResolution));
    for (int z = 0; z < kTerrainResolution; ++z) {
        for (int x = 0; x < kTerrainResolution; ++x) {
            heights[static_cast<size_t>(z * kTerrainResolution + x)] =
                6.0f + 4.0f * std::sin(static_cast<float>(x) * 0.05f) * std::cos(static_cast<float>(z) * 0.04f);
        }
    }
    SceneObject& ground = scene.createObject("Terrain");
    // Half the size, 256, centres the ground on the origin, so things placed up to 200 away stand
    // over it. Heights of 2 to 10 end up at -8 to 0, below the rig at y = 2.
    ground.transform().setPosition({-kTerrainSize / 2, -10.0f, -kTerrainSize / 2});
    ground.addComponent<TerrainCollider>().setHeights(kTerrainResolution, {kTerrainSize, kTerrainSize}, heights);

    // Rocks, trees and animals: a mix of shapes, a third of them body zones.
    for (int i = 0; i < kColliders; ++i) {
        SceneObject& thing = scene.createObject("Thing" + std::to_string(i));
        const float angle = random.range(0.0f, 2.0f * kPi);
        const float distance = random.range(15.0f, 200.0f);
        thing.transform().setPosition(
            {std::cos(angle) * distance, random.range(0.0f, 3.0f), std::sin(angle) * distance});
        // Sixty things give twenty of each shape; only the capsules carry a `Hit_Body`.
        switch (i % 3) {
            case 0: thing.addComponent<BoxCollider>().size = Vec3(random.range(0.5f, 4.0f)); break;
            case 1: thing.addComponent<SphereCollider>().radius = random.range(0.3f, 2.0f); break;
            default: {
                auto& trunk = thing.addComponent<CapsuleCollider>();
                trunk.radius = 0.4f;
                trunk.height = 6.0f;
                thing.addComponent<Hit_Body>();
                break;
            }
        }
    }
    placePlayerRig(scene, {0.0f, 2.0f, 0.0f});
}

class Range {
public:
    Range() {
        SharedStateRegistry::instance().resetAll();
        // Stored before the load, so the value is in place when the scene is built.
        engine.prefs().setInt("Gun", 3);
        engine.scenes().add("BenchRange", 0, buildRange);
        engine.loadSceneNow("BenchRange");
        bullet = engine.scene().findIncludingInactive("Bullet");
        // Half a second of game time passes here, outside the timed loop.
        engine.run(30, kFrame);
    }

    int bulletsInFlight() {
        int count = 0;
        for (const auto& object : engine.scene().objects()) {
            // Each match adds 1. Inactive objects of that name and rounds already due for removal
            // are left out.
            count += object->name() == "Bullet" && object->activeSelf() && !object->destroyPending();
        }
        return count;
    }

    /// Fires rounds in a fan of directions from the rig until `wanted` are flying.
    void topUp(int wanted) {
        for (int n = bulletsInFlight(); n < wanted; ++n) {
            // Since 7 and 360 share no factor, 360 rounds in a row get different headings: round
            // 51 flies at 357 degrees, round 52 at 364, which is 4.
            const float yaw = static_cast<float>(fired++ % 360) * 7.0f;
            engine.scene().spawn(*bullet, {0.0f, 5.6f, 0.0f}, euler(2.0f, yaw, 0.0f));
        }
    }

    Engine engine;
    SceneObject* bullet = nullptr;
    int fired = 0;
};

void BM_RangeFrameWithoutBullets(benchmark::State& state) {
    Range range;
    for (auto _ : state) range.engine.frame(kFrame);
}
BENCHMARK(BM_RangeFrameWithoutBullets)->Unit(benchmark::kMicrosecond);  // time per iteration = one frame

void BM_RangeFrameWith20BulletsInFlight(benchmark::State& state) {
    Range range;
    range.topUp(kBulletsInFlight);
    range.engine.frame(kFrame);
    // Rounds that land are replaced at once, so the cost of firing them is part of the frame, as in play.
    for (auto _ : state) {
        range.topUp(kBulletsInFlight);
        range.engine.frame(kFrame);
    }
    // Counted after the last frame with no refill, so it can be below 20.
    state.counters["bullets"] = static_cast<double>(range.bulletsInFlight());
}
BENCHMARK(BM_RangeFrameWith20BulletsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
BENCHMARK_MAIN();

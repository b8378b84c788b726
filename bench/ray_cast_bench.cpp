// Nearest-hit ray casts through the seeded 200-shape scene, in our physics space and in
// Bullet's collision world side by side, with a 257 × 257 terrain added, and through
// the engine's physics world.
#include <benchmark/benchmark.h>

#include <chrono>

#include "physics_fixture.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Measures how many rays per second each world answers. sharedScene builds the scene once, on the
// first call, and hands the same const object to every benchmark, so all of them cast identical
// rays at identical shapes. Each benchmark fills its own world from it, makes one untimed castAll
// pass, then times whole passes, one per iteration. The castAll overloads, picked by the world's
// type, run the same loop over the rays. The two OverBullet benchmarks also clock each side within
// an iteration and report the ratio.
const fixture::MixedScene& sharedScene() {
    static const fixture::MixedScene scene = fixture::makeMixedScene();
    return scene;
}

// Sums the hit distances; a ray that misses adds nothing. The sum has no meaning of its own:
// returning it gives DoNotOptimize a value that depends on the casts, so the compiler cannot drop
// the work.
float castAll(PhysicsSpace& space, const fixture::MixedScene& scene) {
    float sum = 0.0f;
    for (const fixture::FixtureRay& r : scene.rays) {
        if (const auto hit = space.rayCast(r.origin, r.direction, r.maxDistance)) sum += hit->distance;
    }
    return sum;
}

void BM_RayCastOurs(benchmark::State& state) {
    const fixture::MixedScene& scene = sharedScene();
    PhysicsSpace space;
    fixture::addToSpace(space, scene);
    castAll(space, scene);  // builds the broad phase outside the timing
    for (auto _ : state) benchmark::DoNotOptimize(castAll(space, scene));
    // One item is one ray, not one pass, so items_per_second reads as rays per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.rays.size()));
}
BENCHMARK(BM_RayCastOurs);

void BM_RayCastOursWithTerrain(benchmark::State& state) {
    const fixture::MixedScene& scene = sharedScene();
    PhysicsSpace space;
    fixture::addToSpace(space, scene);
    ColliderSettings terrain;
    terrain.shape.type = ShapeType::heightfield;
    terrain.shape.heightfield = fixture::makeHills(7, 257);
    space.addCollider(terrain, fixture::hillsCorner(), identityRotation());
    // The untimed pass comes after addCollider, so the first query over the space with the terrain
    // in it stays out of the timing.
    castAll(space, scene);
    for (auto _ : state) benchmark::DoNotOptimize(castAll(space, scene));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.rays.size()));
}
BENCHMARK(BM_RayCastOursWithTerrain);

float castAll(PhysicsSystem& world, const fixture::MixedScene& scene) {
    float sum = 0.0f;
    for (const fixture::FixtureRay& r : scene.rays) {
        if (const auto hit = world.rayCast(r.origin, r.direction, r.maxDistance)) sum += hit->distance;
    }
    return sum;
}

// The same casts through the engine layer: the 200 shapes as collider components on
// objects of a scene, nothing moving between casts, each hit handed back as components.
void BM_RayCastWorld(benchmark::State& state) {
    const fixture::MixedScene& scene = sharedScene();
    Engine engine;
    fixture::addToScene(engine.scene(), scene);
    // A reference to a system the engine holds, so the engine has to outlive the timing loop.
    PhysicsSystem& world = engine.system<PhysicsSystem>();
    castAll(world, scene);
    for (auto _ : state) benchmark::DoNotOptimize(castAll(world, scene));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.rays.size()));
}
BENCHMARK(BM_RayCastWorld);

#if TIMBERLINE_HAVE_BULLET
float castAll(fixture::BulletScene& bullet, const fixture::MixedScene& scene) {
    float sum = 0.0f;
    for (const fixture::FixtureRay& r : scene.rays) {
        float distance = 0.0f;
        // A negative return is a miss; 0 already counts as a hit, hence >= rather than >. The
        // distance comes back through the second argument and is added only on a hit.
        if (bullet.rayCast(r, distance) >= 0) sum += distance;
    }
    return sum;
}

void BM_RayCastBullet(benchmark::State& state) {
    const fixture::MixedScene& scene = sharedScene();
    fixture::BulletScene bullet(scene);
    castAll(bullet, scene);
    for (auto _ : state) benchmark::DoNotOptimize(castAll(bullet, scene));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.rays.size()));
}
BENCHMARK(BM_RayCastBullet);

// Both in turn within every iteration, so a noisy machine slows both alike and the
// ratio holds. items_per_second counts the rays of both.
void BM_RayCastOursOverBullet(benchmark::State& state) {
    const fixture::MixedScene& scene = sharedScene();
    PhysicsSpace space;
    fixture::addToSpace(space, scene);
    fixture::BulletScene bullet(scene);
    castAll(space, scene);
    castAll(bullet, scene);
    // Locals, so each time the library calls this function, with whatever iteration count it
    // tries, the totals start at zero and match state.iterations() below.
    double oursSeconds = 0.0, bulletSeconds = 0.0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(castAll(space, scene));
        // t1 ends our span and starts Bullet's, so no time falls between the two.
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(castAll(bullet, scene));
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The rays cast by one side; the other casts as many. With 1,000 rays and 50 iterations this
    // is 50,000, while the items below count 100,000.
    const double rays = static_cast<double>(state.iterations()) * static_cast<double>(scene.rays.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * scene.rays.size()));
    state.counters["ours_rays_per_s"] = rays / oursSeconds;
    state.counters["bullet_rays_per_s"] = rays / bulletSeconds;
    // Bullet's time over ours for the same rays: 3 s against 2 s gives 1.5, and above 1 means ours
    // is faster.
    state.counters["ratio"] = bulletSeconds / oursSeconds;
}
BENCHMARK(BM_RayCastOursOverBullet);

// The same, with the 257 × 257 hills under both: ours as a heightfield collider, Bullet's as its terrain shape.
void BM_RayCastOursOverBulletWithTerrain(benchmark::State& state) {
    const fixture::MixedScene& scene = sharedScene();
    const auto hills = fixture::makeHills(7, 257);
    PhysicsSpace space;
    fixture::addToSpace(space, scene);
    ColliderSettings terrain;
    terrain.shape.type = ShapeType::heightfield;
    terrain.shape.heightfield = hills;
    space.addCollider(terrain, fixture::hillsCorner(), identityRotation());
    fixture::BulletScene bullet(scene);
    // The same hills at the same corner as our collider, so both sides cast against the same
    // ground.
    bullet.addTerrain(*hills, fixture::hillsCorner());
    castAll(space, scene);
    castAll(bullet, scene);
    double oursSeconds = 0.0, bulletSeconds = 0.0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(castAll(space, scene));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(castAll(bullet, scene));
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double rays = static_cast<double>(state.iterations()) * static_cast<double>(scene.rays.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * scene.rays.size()));
    state.counters["ours_rays_per_s"] = rays / oursSeconds;
    state.counters["bullet_rays_per_s"] = rays / bulletSeconds;
    state.counters["ratio"] = bulletSeconds / oursSeconds;
}
BENCHMARK(BM_RayCastOursOverBulletWithTerrain);
#endif

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();

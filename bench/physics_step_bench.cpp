// One fixed step of a physics space with 1,000 seeded bodies piled on a terrain.
#include <benchmark/benchmark.h>

#include "physics_fixture.hpp"

namespace tl {
namespace {

void BM_PhysicsStep1000Bodies(benchmark::State& state) {
    PhysicsSpace space;
    ColliderSettings terrain;
    terrain.shape.type = ShapeType::heightfield;
    terrain.shape.heightfield = fixture::makeHills(7, 257);
    space.addCollider(terrain, fixture::hillsCorner(), identityRotation());
    fixture::SeededRandom random(99);
    const int side = 10;
    for (int i = 0; i < side * side * side; ++i) {
        const Vec3 at(static_cast<float>(i % side) * 3.0f - 15.0f, -35.0f + static_cast<float>(i / (side * side)) * 3.0f,
                      static_cast<float>((i / side) % side) * 3.0f - 15.0f);
        fixture::FixtureShape shape;
        shape.type = static_cast<ShapeType>(i % 3);
        shape.radius = random.uniform(0.4f, 0.8f);
        shape.halfExtents = {random.uniform(0.4f, 0.8f), random.uniform(0.4f, 0.8f), random.uniform(0.4f, 0.8f)};
        shape.height = 2.0f * shape.radius + random.uniform(0.2f, 0.8f);
        const BodyId body = space.addBody({}, at, random.rotation());
        space.attachCollider(space.addCollider(fixture::settingsOf(shape), at, space.bodyRotation(body)), body);
    }
    // Let the rain of bodies land first: the steady state is a pile in contact.
    const int warmUp = static_cast<int>(state.range(0));
    for (int i = 0; i < warmUp; ++i) space.step(0.02f);
    for (auto _ : state) space.step(0.02f);
    state.SetItemsProcessed(state.iterations());
    state.counters["contacts"] = space.contactCount();
}
BENCHMARK(BM_PhysicsStep1000Bodies)->Arg(0)->Arg(250)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();

// Meshing one creature kind: its parts' distance field on a grid, surface nets, simplification, paint and
// weights. A kind is meshed once per run, when it is first drawn, so this is what its first sight costs.
#include <benchmark/benchmark.h>

#include <string>

#include "assets/creature_kinds.hpp"
#include "assets/creature_mesh.hpp"

namespace tl {
namespace {

void BM_MeshCreature(benchmark::State& state, std::string kind) {
    const CreatureDescription description = *describeCreature(kind);
    size_t triangles = 0, vertices = 0;
    for (auto _ : state) {
        SkinnedMesh made = meshCreature(description);
        triangles = made.surface.indices.size() / 3;
        vertices = made.surface.vertices.size();
        benchmark::DoNotOptimize(made);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["vertices"] = static_cast<double>(vertices);
}

// One registration per kind, so a new kind in the list is measured without touching this file.
const bool kRegistered = [] {
    for (std::string_view kind : creatureKinds()) {
        benchmark::RegisterBenchmark(("BM_MeshCreature/" + std::string(kind)).c_str(), BM_MeshCreature, std::string(kind))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();

// The ray-cast figure of the browser build: the benchmark's seeded scene and rays, cast for a
// while inside the page, so the browser test can print the rays per second the web gets.
#include <chrono>

#include "physics_fixture.hpp"

extern "C" double timberline_ray_figure(double seconds) {
    using Clock = std::chrono::steady_clock;
    const tl::fixture::MixedScene scene = tl::fixture::makeMixedScene();
    tl::PhysicsSpace space;
    tl::fixture::addToSpace(space, scene);
    // The first pass builds the broad phase; it stays out of the figure.
    float sum = 0.0f;
    for (const tl::fixture::FixtureRay& r : scene.rays) {
        if (const auto hit = space.rayCast(r.origin, r.direction, r.maxDistance)) sum += hit->distance;
    }
    double rays = 0.0;
    const Clock::time_point start = Clock::now();
    double spent = 0.0;
    do {
        for (const tl::fixture::FixtureRay& r : scene.rays) {
            if (const auto hit = space.rayCast(r.origin, r.direction, r.maxDistance)) sum += hit->distance;
        }
        rays += static_cast<double>(scene.rays.size());
        spent = std::chrono::duration<double>(Clock::now() - start).count();
    } while (spent < seconds);
    // The sum keeps the casts from being optimised away.
    return sum > 0.0f ? rays / spent : 0.0;
}

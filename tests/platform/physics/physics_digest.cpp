// Prints digests of the physics' answers on a seeded workload: nearest and all-hit ray casts
// through shapes and hills, bounds queries, and bodies falling for three seconds. The program
// is built with and without the SSE2 ray-cast paths; both builds must print the same lines.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/physics/physics_space.hpp"
#include "platform/physics/simd.hpp"

namespace {

using namespace tl;
using namespace tl::fixture;

/// FNV-1a over the exact bits of every value: -0 and 0 differ, as any other bit would.
class Digest {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    void add(float value) { add(&value, sizeof value); }
    void add(uint32_t value) { add(&value, sizeof value); }
    void add(const Vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const Quat& q) {
        add(q.x);
        add(q.y);
        add(q.z);
        add(q.w);
    }
    void add(const ShapeHit& hit) {
        add(hit.collider.index);
        add(hit.distance);
        add(hit.point);
        add(hit.normal);
        ++count_;
    }
    void print(const char* name) const {
        std::printf("%-8s %016" PRIx64 " (%d)\n", name, hash_, count_);
    }
    int count_ = 0;

private:
    uint64_t hash_ = 1469598103934665603ull;
};

ColliderSettings hillsSettings() {
    ColliderSettings hills;
    hills.shape.type = ShapeType::heightfield;
    hills.shape.heightfield = makeHills(7, 129);
    return hills;
}

}  // namespace

int main() {
    const MixedScene scene = makeMixedScene(20240601, 200, 4000);
    PhysicsSpace space;
    addToSpace(space, scene);
    space.addCollider(hillsSettings(), hillsCorner(), identityRotation());

    Digest nearest;
    for (const FixtureRay& ray : scene.rays) {
        if (const auto hit = space.rayCast(ray.origin, ray.direction, ray.maxDistance)) nearest.add(*hit);
    }
    // Down through the shapes onto the hills, at slants that cross many grid cells.
    SeededRandom random(99);
    for (int i = 0; i < 3000; ++i) {
        const Vec3 origin(random.uniform(-75.0f, 75.0f), random.uniform(-30.0f, 45.0f), random.uniform(-75.0f, 75.0f));
        const Vec3 direction = glm::normalize(Vec3(random.uniform(-1.0f, 1.0f), -1.0f, random.uniform(-1.0f, 1.0f)));
        if (const auto hit = space.rayCast(origin, direction, 300.0f)) nearest.add(*hit);
    }

    Digest all;
    std::vector<ShapeHit> hits;
    for (size_t i = 0; i < 1500; ++i) {
        const FixtureRay& ray = scene.rays[i];
        space.rayCastAll(ray.origin, ray.direction, ray.maxDistance, kAllLayers, QueryTriggers::ignore, hits);
        for (const ShapeHit& hit : hits) all.add(hit);
    }

    Digest bounds;
    for (int i = 0; i < 1000; ++i) {
        const Vec3 centre = random.inBox(kSceneHalf);
        const Vec3 half(random.uniform(0.5f, 8.0f), random.uniform(0.5f, 8.0f), random.uniform(0.5f, 8.0f));
        for (const ColliderId id : space.overlapBounds(Aabb{centre - half, centre + half})) {
            bounds.add(id.index);
            ++bounds.count_;
        }
    }

    // Spheres and boxes dropped among the shapes onto the hills.
    std::vector<BodyId> bodies;
    for (int i = 0; i < 60; ++i) {
        const Vec3 at(random.uniform(-35.0f, 35.0f), random.uniform(-20.0f, 45.0f), random.uniform(-35.0f, 35.0f));
        BodySettings body;
        body.mass = random.uniform(0.5f, 5.0f);
        const BodyId id = space.addBody(body, at, random.rotation());
        ColliderSettings shape;
        shape.shape.type = i % 2 ? ShapeType::box : ShapeType::sphere;
        shape.shape.radius = random.uniform(0.4f, 1.5f);
        shape.shape.halfExtents = Vec3(random.uniform(0.4f, 1.5f), random.uniform(0.4f, 1.5f), random.uniform(0.4f, 1.5f));
        space.attachCollider(space.addCollider(shape, at, space.bodyRotation(id)), id);
        bodies.push_back(id);
    }
    Digest motion;
    for (int step = 1; step <= 150; ++step) {
        space.step(0.02f);
        motion.count_ += static_cast<int>(space.beginEvents().size());
        if (step % 10 != 0) continue;
        for (const BodyId id : bodies) {
            motion.add(space.bodyPosition(id));
            motion.add(space.bodyRotation(id));
            motion.add(space.velocity(id));
        }
    }

    std::printf("ray casts with %s\n", TL_PHYSICS_SSE2 ? "SSE2 paths" : "scalar paths");
    nearest.print("nearest");
    all.print("all");
    bounds.print("bounds");
    motion.print("motion");
    return 0;
}

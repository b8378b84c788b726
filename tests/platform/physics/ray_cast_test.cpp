// Ray casts of the physics space: nearest and all hits, masks, triggers, starts inside
// shapes, grazing rays, terrain, and the broad phase against a brute-force scan.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/physics/heightfield.hpp"
#include "platform/physics/physics_space.hpp"
#include "platform/physics/shape_ray.hpp"

namespace tl {
namespace {

ColliderSettings sphere(float r, int layer = 0, bool trigger = false) {
    ColliderSettings s;
    s.shape.type = ShapeType::sphere;
    s.shape.radius = r;
    s.layer = layer;
    s.isTrigger = trigger;
    return s;
}

ColliderSettings box(Vec3 half, int layer = 0) {
    ColliderSettings s;
    s.shape.type = ShapeType::box;
    s.shape.halfExtents = half;
    s.layer = layer;
    return s;
}

ColliderSettings capsule(float r, float height, int axis = 1) {
    ColliderSettings s;
    s.shape.type = ShapeType::capsule;
    s.shape.radius = r;
    s.shape.height = height;
    s.shape.axis = axis;
    return s;
}

// A row of shapes along +z in front of the origin, one on a layer of its own, a
// trigger in front of them all, and a terrain far below.
class RayScene : public ::testing::Test {
protected:
    void SetUp() override {
        ids["trigger"] = space.addCollider(sphere(1.0f, 0, true), {0, 0, 4}, identityRotation());
        ids["sphere"] = space.addCollider(sphere(1.0f), {0, 0, 10}, identityRotation());
        ids["box"] = space.addCollider(box({1, 1, 1}, 5), {0, 0, 20}, identityRotation());
        ids["capsule"] = space.addCollider(capsule(0.5f, 3.0f), {0, 0, 30}, identityRotation());
        ids["turned"] = space.addCollider(box({2, 1, 1}), {10, 0, 10}, angleAxis(90.0f, axis::up));
        ids["scaled"] = space.addCollider(sphere(1.0f), {-10, 0, 10}, identityRotation(), Vec3(1, 3, 1));
        ids["far"] = space.addCollider(sphere(1.0f), {0, 0, 60}, identityRotation());
        std::vector<float> heights = {0, 2, 0, 2};  // 2 × 2 samples: a ramp rising along x
        ColliderSettings t;
        t.shape.type = ShapeType::heightfield;
        t.shape.heightfield = std::make_shared<Heightfield>(2, Vec2(10.0f), heights);
        ids["terrain"] = space.addCollider(t, {-5, -20, -5}, identityRotation());
    }

    std::string nameOf(ColliderId id) const {
        for (const auto& [name, value] : ids) {
            if (value == id) return name;
        }
        return "?";
    }

    PhysicsSpace space;
    std::map<std::string, ColliderId> ids;
};

struct NearestCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggers triggers;
    const char* expected;  // "" for no hit
    float distance;
    Vec3 normal;
};

TEST_F(RayScene, NearestHitTable) {
    const Vec3 fwd = axis::forward;
    const NearestCase cases[] = {
        {"straight at the sphere", {0, 0, 0}, fwd, kUnlimited, kAllLayers, QueryTriggers::ignore, "sphere", 9, -fwd},
        {"direction need not be unit", {0, 0, 0}, fwd * 7.0f, kUnlimited, kAllLayers, QueryTriggers::ignore, "sphere", 9, -fwd},
        {"trigger seen when asked", {0, 0, 0}, fwd, kUnlimited, kAllLayers, QueryTriggers::collide, "trigger", 3, -fwd},
        {"stops short of the sphere", {0, 0, 0}, fwd, 8.9f, kAllLayers, QueryTriggers::ignore, "", 0, {}},
        {"ends exactly on the sphere", {0, 0, 0}, fwd, 9.0f, kAllLayers, QueryTriggers::ignore, "sphere", 9, -fwd},
        {"starts inside the sphere: sees the next", {0, 0, 10}, fwd, kUnlimited, kAllLayers, QueryTriggers::ignore, "box", 9, -fwd},
        {"starts inside the box: sees the next", {0, 0, 20.5f}, fwd, kUnlimited, kAllLayers, QueryTriggers::ignore, "capsule", 9, -fwd},
        {"starts inside the capsule", {0, 1.2f, 30}, fwd, 25.0f, kAllLayers, QueryTriggers::ignore, "", 0, {}},
        {"starts on the sphere, inwards", {0, 0, 9}, fwd, kUnlimited, kAllLayers, QueryTriggers::ignore, "sphere", 0, -fwd},
        {"mask skips the box's layer", {0, 0, 15}, fwd, kUnlimited, ~layerBit(5), QueryTriggers::ignore, "capsule", 14.5f, -fwd},
        {"mask of the box's layer only", {0, 0, 0}, fwd, kUnlimited, layerBit(5), QueryTriggers::ignore, "box", 19, -fwd},
        {"empty mask", {0, 0, 0}, fwd, kUnlimited, 0u, QueryTriggers::ignore, "", 0, {}},
        {"grazes the sphere's side", {1, 0, 0}, fwd, kUnlimited, kAllLayers, QueryTriggers::ignore, "sphere", 10, axis::right},
        {"passes just beside the sphere", {1.001f, 0, 0}, fwd, 15.0f, kAllLayers, QueryTriggers::ignore, "", 0, {}},
        {"runs along the box's top face", {0, 1, 15}, fwd, 8.0f, kAllLayers, QueryTriggers::ignore, "box", 4, -fwd},
        {"capsule's cap from above", {0, 10, 30}, -axis::up, kUnlimited, kAllLayers, QueryTriggers::ignore, "capsule", 8.5f, axis::up},
        {"capsule's side", {-5, 0.5f, 30}, axis::right, kUnlimited, kAllLayers, QueryTriggers::ignore, "capsule", 4.5f, -axis::right},
        {"turned box is long along z", {10, 0, 0}, fwd, kUnlimited, kAllLayers, QueryTriggers::ignore, "turned", 8, -fwd},
        {"scale stretches the sphere to radius 3", {-10, 10, 10}, -axis::up, kUnlimited, kAllLayers, QueryTriggers::ignore, "scaled", 7, axis::up},
        {"terrain from above", {-5, 0, 0}, -axis::up, kUnlimited, kAllLayers, QueryTriggers::ignore, "terrain", 20, glm::normalize(Vec3(-0.2f, 1, 0))},
        {"terrain from below is not seen", {-5, -30, 0}, axis::up, 20.0f, kAllLayers, QueryTriggers::ignore, "", 0, {}},
        {"zero direction", {0, 0, 0}, Vec3(0.0f), kUnlimited, kAllLayers, QueryTriggers::ignore, "", 0, {}},
        {"negative length", {0, 0, 0}, fwd, -1.0f, kAllLayers, QueryTriggers::ignore, "", 0, {}},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = space.rayCast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(hit.has_value()) << "hit " << nameOf(hit->collider);
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(nameOf(hit->collider), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        const Vec3 dir = glm::normalize(c.direction);
        const Vec3 point = c.origin + dir * c.distance;
        EXPECT_NEAR(glm::distance(hit->point, point), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f);
    }
}

TEST_F(RayScene, AllHitsAreSortedByDistanceAndFiltered) {
    struct Case {
        const char* what;
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"every solid collider", kAllLayers, QueryTriggers::ignore, {"sphere", "box", "capsule", "far"}},
        {"triggers included", kAllLayers, QueryTriggers::collide, {"trigger", "sphere", "box", "capsule", "far"}},
        {"mask removes the box", ~layerBit(5), QueryTriggers::ignore, {"sphere", "capsule", "far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hits = space.rayCastAll({0, 0, 0}, axis::forward, 100.0f, c.mask, c.triggers);
        std::vector<std::string> names;
        for (const ShapeHit& h : hits) names.push_back(nameOf(h.collider));
        EXPECT_EQ(names, c.expected);
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
    // Inside the sphere, all hits still skip it but keep the rest.
    const auto inside = space.rayCastAll({0, 0, 10}, axis::forward, 100.0f);
    ASSERT_EQ(inside.size(), 3u);
    EXPECT_EQ(nameOf(inside[0].collider), "box");
}

TEST_F(RayScene, RemovedAndMovedCollidersAreSeenWhereTheyAreNow) {
    space.removeCollider(ids["sphere"]);
    auto hit = space.rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->collider), "box");
    EXPECT_FALSE(space.contains(ids["sphere"]));

    space.setColliderPose(ids["far"], {0, 0, 2}, identityRotation());
    hit = space.rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->collider), "far");
    EXPECT_NEAR(hit->distance, 1.0f, 1e-5f);

    // A stale id changes nothing, even once its slot is reused.
    const ColliderId reused = space.addCollider(sphere(0.5f), {0, 5, 0}, identityRotation());
    space.setColliderPose(ids["sphere"], {0, 0, 1}, identityRotation());
    EXPECT_NEAR(space.rayCast({0, 0, 0}, axis::forward)->distance, 1.0f, 1e-5f);
    EXPECT_TRUE(space.contains(reused));
}

TEST(HeightfieldTest, SampleIsBilinearAndClampedAtTheEdges) {
    // 3 × 3 samples over 4 × 4 units: cell size 2.
    const Heightfield field(3, Vec2(4.0f), {0, 1, 2,  //
                                            1, 2, 3,  //
                                            2, 3, 8});
    struct Case {
        float x, z, height;
    };
    const Case cases[] = {
        {0, 0, 0}, {2, 0, 1}, {1, 0, 0.5f}, {1, 1, 1}, {3, 3, 4}, {4, 4, 8}, {-5, 0, 0}, {9, 9, 8}, {2, -3, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(field.sample(c.x, c.z), c.height, 1e-5f) << c.x << "," << c.z;
    EXPECT_NEAR(glm::distance(field.normal(1, 0.0f), glm::normalize(Vec3(-0.5f, 1, -0.5f))), 0.0f, 1e-5f);
}

TEST(HeightfieldTest, RayLandsOnTheBilinearSurfaceEverywhere) {
    // The fall ray of a bird and the height an animal stands at must agree.
    std::vector<float> heights;
    const int n = 17;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) heights.push_back(3.0f * std::sin(x * 0.7f) * std::cos(z * 0.4f) + 0.1f * x);
    }
    const Heightfield field(n, Vec2(32.0f, 24.0f), heights);
    for (int i = 0; i < 200; ++i) {
        const float x = 0.13f + 31.7f * static_cast<float>(i % 20) / 19.0f;
        const float z = 0.07f + 23.8f * static_cast<float>(i / 20) / 9.0f;
        float t;
        Vec3 normal;
        // Straight down, and slanted so the ray crosses several cells first.
        ASSERT_TRUE(field.rayCast({x, 50, z}, -axis::up, 100.0f, t, normal));
        EXPECT_NEAR(50.0f - t, field.sample(x, z), 1e-3f);
        const Vec3 slant = glm::normalize(Vec3(0.3f, -1.0f, -0.2f));
        const Vec3 from = Vec3(x, field.sample(x, z), z) - slant * 12.0f;
        if (from.x < 0 || from.z > 24) continue;
        ASSERT_TRUE(field.rayCast(from, slant, 100.0f, t, normal));
        const Vec3 p = from + slant * t;
        EXPECT_NEAR(p.y, field.sample(p.x, p.z), 1e-3f);
        EXPECT_LE(t, 12.0f + 1e-3f);  // never beyond the first crossing
    }
}

// Random shapes, moved and replaced between rounds: the tree must agree with testing
// every shape, or a stale or badly refitted node is hiding something.
TEST(BroadPhaseTest, NearestHitMatchesBruteForceThroughMovesAndRemovals) {
    PhysicsSpace space;
    uint64_t state = 12345;
    auto rnd = [&](float lo, float hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    };
    std::vector<ColliderId> ids;
    for (int i = 0; i < 150; ++i) {
        const Vec3 p(rnd(-30, 30), rnd(-30, 30), rnd(-30, 30));
        const Quat q = angleAxis(rnd(0, 360), glm::normalize(Vec3(rnd(-1, 1), rnd(-1, 1), rnd(0.1f, 1))));
        ColliderSettings s = i % 3 == 0 ? sphere(rnd(0.5f, 2)) : i % 3 == 1 ? box({rnd(0.5f, 2), rnd(0.5f, 2), rnd(0.5f, 2)}) : capsule(rnd(0.3f, 1), rnd(2, 5));
        s.layer = i % 4;
        ids.push_back(space.addCollider(s, p, q));
    }
    auto brute = [&](const Vec3& o, const Vec3& d, LayerMask mask, ColliderId& best) {
        float bestT = 1e30f;
        for (ColliderId id : ids) {
            if (!space.contains(id) || !(layerBit(space.colliderSettings(id)->layer) & mask)) continue;
            const WorldShape& w = *space.worldShape(id);
            float t;
            Vec3 n;
            bool hit = false;
            if (w.type == ShapeType::sphere) hit = raySphere(o, d, 200, w.center, w.radius, t, n);
            if (w.type == ShapeType::box) hit = rayBox(o, d, 200, w.center, w.axes[0], w.axes[1], w.axes[2], w.halfExtents, t, n);
            if (w.type == ShapeType::capsule) hit = rayCapsule(o, d, 200, w.segmentA, w.segmentB, w.radius, t, n);
            if (hit && t < bestT) {
                bestT = t;
                best = id;
            }
        }
        return bestT;
    };
    for (int round = 0; round < 4; ++round) {
        for (int r = 0; r < 300; ++r) {
            const Vec3 o(rnd(-60, 60), rnd(-60, 60), 60.0f);
            const Vec3 d = glm::normalize(Vec3(rnd(-30, 30), rnd(-30, 30), -30.0f) - o);
            const LayerMask mask = r % 5 == 0 ? 0x5u : kAllLayers;
            ColliderId expected;
            const float t = brute(o, d, mask, expected);
            const auto hit = space.rayCast(o, d, 200, mask);
            ASSERT_EQ(hit.has_value(), t < 1e30f) << "round " << round << " ray " << r;
            if (hit) {
                EXPECT_EQ(hit->collider, expected);
                EXPECT_NEAR(hit->distance, t, 1e-4f);
            }
        }
        // Move half, drop a few, add a few: refits and rebuilds.
        for (size_t i = 0; i < ids.size(); i += 2) {
            space.setColliderPose(ids[i], Vec3(rnd(-40, 40), rnd(-40, 40), rnd(-40, 40)), identityRotation());
        }
        for (int k = 0; k < 5; ++k) space.removeCollider(ids[static_cast<size_t>(rnd(0, 149.9f))]);
        for (int k = 0; k < 5; ++k) ids.push_back(space.addCollider(sphere(1.5f), Vec3(rnd(-20, 20), rnd(-20, 20), 0), identityRotation()));
    }
}

}  // namespace
}  // namespace tl

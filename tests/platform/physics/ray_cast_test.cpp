// Ray casts of the physics space: nearest and all hits, masks, triggers, starts inside
// shapes, grazing rays, terrain, the box test against its slab-by-slab form, and the
// broad phase against a brute-force scan in trees of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/broad_phase.hpp"
#include "platform/physics/heightfield.hpp"
#include "platform/physics/physics_space.hpp"
#include "platform/physics/shape_ray.hpp"

namespace tl {
namespace {

// The tests check ray and box queries at three levels: whole PhysicsSpace scenes, the bare
// BroadPhase tree, and single shapes such as Heightfield and rayBox. Small builders and a shared
// scene feed tables of hand-worked cases, while seeded random scenes are compared with a plain
// scan over all shapes or boxes. The tree tests hand over boxes in item order and map each
// reported leaf back through itemOfLeaf before counting it. Visits are judged from two sides,
// exact and slightly grown, so rounding at a box's edge does not decide a result.
ColliderSettings sphere(float r, int layer = 0, bool trigger = false) {
    ColliderSettings s;
    s.shape.type = ShapeType::sphere;
    s.shape.radius = r;
    s.layer = layer;
    s.isTrigger = trigger;
    return s;
}

// Takes half sizes, so {1, 1, 1} is a cube with sides of 2.
ColliderSettings box(Vec3 half, int layer = 0) {
    ColliderSettings s;
    s.shape.type = ShapeType::box;
    s.shape.halfExtents = half;
    s.layer = layer;
    return s;
}

// The height includes both caps: radius 0.5 and height 3 reach 1.5 either side of the centre. Axis
// 1 is y.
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
    // On the ray along +z from the origin, the near sides lie at 3 (trigger), 9 (sphere), 19
    // (box), 29.5 (capsule) and 59 (far). The other shapes stand off that line and have rays of
    // their own.
    void SetUp() override {
        ids["trigger"] = space.addCollider(sphere(1.0f, 0, true), {0, 0, 4}, identityRotation());
        ids["sphere"] = space.addCollider(sphere(1.0f), {0, 0, 10}, identityRotation());
        ids["box"] = space.addCollider(box({1, 1, 1}, 5), {0, 0, 20}, identityRotation());
        ids["capsule"] = space.addCollider(capsule(0.5f, 3.0f), {0, 0, 30}, identityRotation());
        // The long half size of 2 is turned from x onto z, so the near face is at 10 - 2 = 8.
        ids["turned"] = space.addCollider(box({2, 1, 1}), {10, 0, 10}, angleAxis(90.0f, axis::up));
        // A sphere stays round under uneven scale and takes the largest factor, here 3. A ray down
        // from y = 10 therefore travels 7.
        ids["scaled"] = space.addCollider(sphere(1.0f), {-10, 0, 10}, identityRotation(), Vec3(1, 3, 1));
        ids["far"] = space.addCollider(sphere(1.0f), {0, 0, 60}, identityRotation());
        std::vector<float> heights = {0, 2, 0, 2};  // 2 × 2 samples: a ramp rising along x
        ColliderSettings t;
        t.shape.type = ShapeType::heightfield;
        t.shape.heightfield = std::make_shared<Heightfield>(2, Vec2(10.0f), heights);
        // The position is the terrain's low corner, not its centre, so it covers -5 to 5 along x
        // and z.
        ids["terrain"] = space.addCollider(t, {-5, -20, -5}, identityRotation());
    }

    // Searches the whole map by value, which is enough for a handful of entries. An id outside the
    // scene gives a question mark, so a failed comparison still prints something.
    std::string nameOf(ColliderId id) const {
        for (const auto& [name, value] : ids) {
            if (value == id) return name;
        }
        return "?";
    }

    PhysicsSpace space;
    std::map<std::string, ColliderId> ids;
};

// The distance and normal are read only in rows that expect a hit. The distance is in world units,
// whatever the length of the direction.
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
    // The limits shut out shapes further along. From inside the capsule at z = 30, a length of 25
    // ends at 55, short of the far sphere at 59. On the terrain, x = -5 is the low edge, so the
    // surface is at -20, and a rise of 2 over 10 units gives the normal its -0.2.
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
            // The message is built only when the check fails, which is when there is a hit to read
            // from.
            EXPECT_FALSE(hit.has_value()) << "hit " << nameOf(hit->collider);
            continue;
        }
        // A missing hit ends the whole test here, because the checks below read through it.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(nameOf(hit->collider), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // The expected point is worked out from the unit direction, so the row with a direction of
        // length 7 must still report 9 and not 9 / 7.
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
        // A length of 100 reaches past the far sphere at 59, so only the mask and the trigger
        // setting decide what is left out.
        const auto hits = space.rayCastAll({0, 0, 0}, axis::forward, 100.0f, c.mask, c.triggers);
        std::vector<std::string> names;
        for (const ShapeHit& h : hits) names.push_back(nameOf(h.collider));
        // Comparing the whole list catches a wrong order, a missing collider and a duplicate
        // alike.
        EXPECT_EQ(names, c.expected);
        // Starting at 1 makes an empty or single-entry list pass, and equal distances are allowed.
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
    // Inside the sphere, all hits still skip it but keep the rest.
    const auto inside = space.rayCastAll({0, 0, 10}, axis::forward, 100.0f);
    // The box, the capsule and the far sphere remain. The trigger at z = 4 is behind the start.
    ASSERT_EQ(inside.size(), 3u);
    EXPECT_EQ(nameOf(inside[0].collider), "box");
}

TEST_F(RayScene, RemovedAndMovedCollidersAreSeenWhereTheyAreNow) {
    space.removeCollider(ids["sphere"]);
    auto hit = space.rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->collider), "box");
    EXPECT_FALSE(space.contains(ids["sphere"]));

    // The far sphere jumps from last place to first. Its near side is now at 2 - 1 = 1, so bounds
    // left at the old place would hide it.
    space.setColliderPose(ids["far"], {0, 0, 2}, identityRotation());
    hit = space.rayCast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->collider), "far");
    EXPECT_NEAR(hit->distance, 1.0f, 1e-5f);

    // A stale id changes nothing, even once its slot is reused.
    const ColliderId reused = space.addCollider(sphere(0.5f), {0, 5, 0}, identityRotation());
    space.setColliderPose(ids["sphere"], {0, 0, 1}, identityRotation());
    // Had the old id moved the new sphere of radius 0.5 to z = 1, the ray would stop at 0.5
    // instead of 1.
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
    // The point (3, 3) is the middle of the last cell, so it averages 2, 3, 3 and 8 to 4. Points
    // outside are clamped one axis at a time: (2, -3) reads the same as (2, 0).
    const Case cases[] = {
        {0, 0, 0}, {2, 0, 1}, {1, 0, 0.5f}, {1, 1, 1}, {3, 3, 4}, {4, 4, 8}, {-5, 0, 0}, {9, 9, 8}, {2, -3, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(field.sample(c.x, c.z), c.height, 1e-5f) << c.x << "," << c.z;
    // At (1, 0) the surface rises 1 over a cell of 2 along x and along z, so both slopes are 0.5
    // and the normal leans back by as much on each axis.
    EXPECT_NEAR(glm::distance(field.normal(1, 0.0f), glm::normalize(Vec3(-0.5f, 1, -0.5f))), 0.0f, 1e-5f);
}

TEST(HeightfieldTest, RayLandsOnTheBilinearSurfaceEverywhere) {
    // The fall ray of a bird and the height an animal stands at must agree.
    std::vector<float> heights;
    const int n = 17;
    for (int z = 0; z < n; ++z) {
        // The heights are stored row by row, with x running fastest, so the z loop has to be the
        // outer one.
        for (int x = 0; x < n; ++x) heights.push_back(3.0f * std::sin(x * 0.7f) * std::cos(z * 0.4f) + 0.1f * x);
    }
    const Heightfield field(n, Vec2(32.0f, 24.0f), heights);
    // The 200 points form a grid of 20 by 10. They reach from 0.13 to 31.83 along x and from 0.07
    // to 23.87 along z, just inside the field's edges.
    for (int i = 0; i < 200; ++i) {
        const float x = 0.13f + 31.7f * static_cast<float>(i % 20) / 19.0f;
        const float z = 0.07f + 23.8f * static_cast<float>(i / 20) / 9.0f;
        float t;
        Vec3 normal;
        // Straight down, and slanted so the ray crosses several cells first.
        ASSERT_TRUE(field.rayCast({x, 50, z}, -axis::up, 100.0f, t, normal));
        // The ray starts at height 50 and has unit length straight down, so 50 - t is the height
        // where it landed.
        EXPECT_NEAR(50.0f - t, field.sample(x, z), 1e-3f);
        const Vec3 slant = glm::normalize(Vec3(0.3f, -1.0f, -0.2f));
        // Stepping back 12 units from a surface point makes a ray known to cross the surface at t
        // = 12. The start is about 11.3 higher than that point, clear of the highest ground.
        const Vec3 from = Vec3(x, field.sample(x, z), z) - slant * 12.0f;
        // Stepping back lowers x and raises z, so only these two edges can be passed.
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
    // The fixed seed repeats the same number sequence on each run, so a reported round and ray can
    // be found again.
    uint64_t state = 12345;
    auto rnd = [&](float lo, float hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift keeps the top 24 bits, which a float holds exactly, and dividing by 2^24 maps
        // them to a fraction from 0 up to but not including 1.
        return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    };
    std::vector<ColliderId> ids;
    for (int i = 0; i < 150; ++i) {
        const Vec3 p(rnd(-30, 30), rnd(-30, 30), rnd(-30, 30));
        // The z part is at least 0.1, so the axis has a length and can be normalised.
        const Quat q = angleAxis(rnd(0, 360), glm::normalize(Vec3(rnd(-1, 1), rnd(-1, 1), rnd(0.1f, 1))));
        // The shapes take turns by i % 3. A capsule's height is at least 2 and its radius at most
        // 1, so the height never falls below the two caps.
        ColliderSettings s = i % 3 == 0 ? sphere(rnd(0.5f, 2)) : i % 3 == 1 ? box({rnd(0.5f, 2), rnd(0.5f, 2), rnd(0.5f, 2)}) : capsule(rnd(0.3f, 1), rnd(2, 5));
        s.layer = i % 4;
        ids.push_back(space.addCollider(s, p, q));
    }
    // Scans every live collider with the single-shape ray functions and returns the nearest
    // distance. It returns 1e30 and leaves best untouched when nothing is hit.
    auto brute = [&](const Vec3& o, const Vec3& d, LayerMask mask, ColliderId& best) {
        float bestT = 1e30f;
        for (ColliderId id : ids) {
            // The contains check must come first: removed ids stay in the list, and the settings
            // are read through the id right after it.
            if (!space.contains(id) || !(layerBit(space.colliderSettings(id)->layer) & mask)) continue;
            // Takes the placed shape from the space, so both sides test the same geometry and can
            // differ only in which shapes they reach.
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
    // Round 0 tests the shapes as first added, and the later rounds test them after the changes
    // made at the end of the round before.
    for (int round = 0; round < 4; ++round) {
        for (int r = 0; r < 300; ++r) {
            // Rays run from the plane z = 60 to a target on z = -30. The longest such path is
            // about 156, so a limit of 200 carries each ray through to its target.
            const Vec3 o(rnd(-60, 60), rnd(-60, 60), 60.0f);
            const Vec3 d = glm::normalize(Vec3(rnd(-30, 30), rnd(-30, 30), -30.0f) - o);
            const LayerMask mask = r % 5 == 0 ? 0x5u : kAllLayers;
            ColliderId expected;
            const float t = brute(o, d, mask, expected);
            const auto hit = space.rayCast(o, d, 200, mask);
            ASSERT_EQ(hit.has_value(), t < 1e30f) << "round " << round << " ray " << r;
            if (hit) {
                // The id is compared only when both sides found a hit, so an expected id that was
                // never set is not looked at.
                EXPECT_EQ(hit->collider, expected);
                EXPECT_NEAR(hit->distance, t, 1e-4f);
            }
        }
        // Move half, drop a few, add a few: refits and rebuilds.
        for (size_t i = 0; i < ids.size(); i += 2) {
            // The list still holds removed ids, and setting the pose of one of those changes
            // nothing.
            space.setColliderPose(ids[i], Vec3(rnd(-40, 40), rnd(-40, 40), rnd(-40, 40)), identityRotation());
        }
        // The upper bound of 149.9 keeps the truncated index at 149 or less, inside the first 150
        // ids. A draw may repeat, or name a collider that is already gone.
        for (int k = 0; k < 5; ++k) space.removeCollider(ids[static_cast<size_t>(rnd(0, 149.9f))]);
        for (int k = 0; k < 5; ++k) ids.push_back(space.addCollider(sphere(1.5f), Vec3(rnd(-20, 20), rnd(-20, 20), 0), identityRotation()));
    }
}

// Seeded uniform numbers for the tables below.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : state_(seed) {}
    // Each call advances the state once, so adding or removing a draw shifts all the values after
    // it. For the range -1 to 1, a fraction of one half gives 0.
    float operator()(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

private:
    uint64_t state_;
};

// Measures the box's farthest reach from zero on any axis. A box from -3 to 2 gives 3, which
// callers use to scale their tolerance with the size of the numbers.
float largestCoordinate(const Aabb& b) {
    const Vec3 m = glm::max(glm::abs(b.min), glm::abs(b.max));
    return std::max({m.x, m.y, m.z});
}

// Whether the ray meets `b` grown by `grow` (and as much again per unit of its largest
// coordinate) within [0, tMax], by the plain slab test in double precision.
bool crosses(const Aabb& b, float grow, const Vec3& o, const Vec3& d, float tMax) {
    // With grow at 1e-4 and a largest coordinate of 50, the margin is about 0.005. With grow at 0
    // the box is tested exactly as it stands.
    const double margin = grow * (1.0 + largestCoordinate(b));
    // Starting from [0, tMax] leaves out crossings behind the origin and those beyond the ray's
    // end.
    double lo = 0.0, hi = tMax;
    for (int a = 0; a < 3; ++a) {
        const double mn = b.min[a] - margin, mx = b.max[a] + margin;
        // A ray parallel to this slab has no crossing to divide out. It is either between the two
        // planes all the way or misses the box.
        if (d[a] == 0.0f) {
            if (o[a] < mn || o[a] > mx) return false;
            continue;
        }
        double t1 = (mn - o[a]) / d[a], t2 = (mx - o[a]) / d[a];
        // A negative direction reaches the upper plane first, so the two are put in order before
        // narrowing the interval.
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
    }
    // Equality counts as a hit, so touching an edge or a box without thickness is a crossing.
    return lo <= hi;
}

// Tiny and zero components are replaced by 1e-20 with the same sign, so the result is at most 1e20
// and finite. An infinite value could turn into NaN when multiplied by zero in a slab test.
Vec3 reciprocal(const Vec3& d) {
    auto inv = [](float v) { return 1.0f / (std::abs(v) < 1e-20f ? std::copysign(1e-20f, v) : v); };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

struct TreeCase {
    const char* what;
    std::vector<Aabb> boxes;
};

std::vector<TreeCase> treeCases() {
    std::vector<TreeCase> cases;
    Lcg rnd(99);
    // The sizes include a tree of a single leaf and the counts directly either side of 16.
    for (int count : {1, 2, 3, 15, 16, 17, 250, 1500}) {
        TreeCase c{"random boxes", {}};
        for (int i = 0; i < count; ++i) {
            const Vec3 p(rnd(-50, 50), rnd(-50, 50), rnd(-50, 50));
            // The half sizes start at 0.1, so min stays below max on each axis.
            const Vec3 h(rnd(0.1f, 3), rnd(0.1f, 3), rnd(0.1f, 3));
            c.boxes.push_back({p - h, p + h});
        }
        cases.push_back(std::move(c));
    }
    // Every box on one point: no split separates them.
    cases.push_back({"coincident boxes", std::vector<Aabb>(40, Aabb{Vec3(-1.0f), Vec3(1.0f)})});
    // Boxes that grow along x as fast as their spacing, so each split peels off the
    // farthest alone: a tree deeper than any balanced one, too deep for the walk's
    // stack on the call frame.
    TreeCase chain{"a deep chain", {}};
    for (int i = 0; i < 320; ++i) {
        const float x = std::pow(1.1f, static_cast<float>(i));
        // Each box reaches 1% of x to either side while the next stands 10% further out, so
        // neighbours never overlap: one ends at 1.01 and the next begins at 1.089.
        chain.boxes.push_back({Vec3(0.99f * x, -0.01f * x, -0.01f * x), Vec3(1.01f * x, 0.01f * x, 0.01f * x)});
    }
    cases.push_back(std::move(chain));
    // Flat boxes in a row on a plane, the shape of a ground of tiles.
    TreeCase tiles{"a plane of tiles", {}};
    for (int z = 0; z < 30; ++z) {
        for (int x = 0; x < 30; ++x) {
            // The tiles have no height and share their edges with their neighbours, so a ray
            // straight down an edge may count as crossing more than one.
            tiles.boxes.push_back({Vec3(2.0f * x, 0.0f, 2.0f * z), Vec3(2.0f * x + 2.0f, 0.0f, 2.0f * z + 2.0f)});
        }
    }
    cases.push_back(std::move(tiles));
    return cases;
}

// A ray visits each leaf at most once, every box it crosses, and no box it passes by
// more than a hair away; a layer mask keeps out every leaf without its layers. The
// tree's own padding is far below the tolerance here, and far above rounding.
TEST(BroadPhaseTest, RaysVisitExactlyTheLeavesTheyCrossInEveryShapeOfTree) {
    Lcg rnd(4242);
    for (const TreeCase& c : treeCases()) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.boxes.size()) + " boxes");
        std::vector<uint32_t> layers;
        // The layers repeat in fives by item index, so a mask of two layers lets through about two
        // in five boxes.
        for (size_t i = 0; i < c.boxes.size(); ++i) layers.push_back(layerBit(static_cast<int>(i % 5)));
        BroadPhase tree;
        tree.build(c.boxes, layers);
        ASSERT_EQ(tree.leafCount(), static_cast<int>(c.boxes.size()));
        Aabb all;
        for (const Aabb& b : c.boxes) all.grow(b);
        for (int r = 0; r < 120; ++r) {
            // Aiming at a point inside the overall bounds keeps the rays among the boxes instead
            // of passing them all.
            const Vec3 target(rnd(all.min.x, all.max.x), rnd(all.min.y, all.max.y), rnd(all.min.z, all.max.z));
            Vec3 o = all.center() + glm::normalize(Vec3(rnd(-1, 1), rnd(-1, 1), rnd(-1, 1))) * rnd(0.0f, 150.0f);
            Vec3 d = glm::normalize(target - o);
            // Every tenth ray runs exactly along z towards its target, and the next one straight
            // down from 10 above everything. Their zero components exercise the parallel case in
            // both the tree and the plain test.
            if (r % 10 == 0) d = Vec3(0.0f, 0.0f, o.z > target.z ? -1.0f : 1.0f), o = Vec3(target.x, target.y, o.z);
            if (r % 10 == 1) d = Vec3(0.0f, -1.0f, 0.0f), o = Vec3(target.x, all.max.y + 10.0f, target.z);
            const float tMax = r % 3 == 0 ? kUnlimited : rnd(10.0f, 200.0f);
            const LayerMask mask = r % 4 == 0 ? (layerBit(1) | layerBit(3)) : kAllLayers;
            std::vector<int> visits(c.boxes.size(), 0);
            // The cast takes its limit by reference, so it gets a copy. The callback leaves it
            // alone, so nothing is pruned and each crossed leaf has to turn up.
            float limit = tMax;
            // Leaves come in the tree's own order, so itemOfLeaf is needed to count the visit for
            // the right input box.
            tree.castRay(o, reciprocal(d), limit, mask, [&](int leaf, float&) { ++visits[tree.itemOfLeaf(leaf)]; });
            for (size_t i = 0; i < c.boxes.size(); ++i) {
                SCOPED_TRACE("ray " + std::to_string(r) + ", box " + std::to_string(i));
                ASSERT_LE(visits[i], 1);
                // True for a box that the mask lets through.
                const bool masked = (layers[i] & mask) != 0;
                // A box crossed without any margin must be visited. One missed even when grown by
                // the margin must not be, as the check below demands. Between those two bounds
                // either answer passes, since rounding may tip it.
                if (masked && crosses(c.boxes[i], 0.0f, o, d, tMax)) {
                    EXPECT_EQ(visits[i], 1);
                }
                if (!masked || !crosses(c.boxes[i], 1e-4f, o, d, tMax)) {
                    EXPECT_EQ(visits[i], 0);
                }
            }
        }
    }
}

// Lowering tMax at each leaf, as the nearest-hit cast does, must never hide a nearer leaf.
TEST(BroadPhaseTest, PruningByTheBestSoFarKeepsTheNearestLeaf) {
    Lcg rnd(5);
    for (const TreeCase& c : treeCases()) {
        SCOPED_TRACE(c.what);
        BroadPhase tree;
        tree.build(c.boxes, std::vector<uint32_t>(c.boxes.size(), 1u));
        Aabb all;
        for (const Aabb& b : c.boxes) all.grow(b);
        for (int r = 0; r < 150; ++r) {
            // Origins lie 200 units from the centre, outside the random boxes, which reach less
            // than 100 from it.
            const Vec3 o = all.center() + glm::normalize(Vec3(rnd(-1, 1), rnd(-1, 1), rnd(-1, 1))) * 200.0f;
            const Vec3 target(rnd(all.min.x, all.max.x), rnd(all.min.y, all.max.y), rnd(all.min.z, all.max.z));
            const Vec3 d = glm::normalize(target - o);
            // A leaf's "hit" is its box's centre projected on the ray, where the ray crosses it.
            auto hitOf = [&](size_t i) { return glm::dot(c.boxes[i].center() - o, d); };
            // The plain scan gives the answer first: the smallest hit among all the boxes the ray
            // crosses, or kUnlimited when there are none.
            float expected = kUnlimited;
            for (size_t i = 0; i < c.boxes.size(); ++i) {
                if (crosses(c.boxes[i], 0.0f, o, d, kUnlimited)) expected = std::min(expected, hitOf(i));
            }
            float best = kUnlimited;
            // The callback's tMax is the caller's best, so lowering it shortens the rest of the
            // walk.
            tree.castRay(o, reciprocal(d), best, kAllLayers, [&](int leaf, float& tMax) {
                const size_t i = tree.itemOfLeaf(leaf);
                // The tree may report a leaf that only its padding lets through. Testing again
                // keeps such a box from lowering the limit when the plain scan did not count it.
                if (crosses(c.boxes[i], 0.0f, o, d, kUnlimited)) tMax = std::min(tMax, hitOf(i));
            });
            // Exact equality is fair because both sides take the value from the same hitOf
            // calculation.
            EXPECT_EQ(best, expected) << "ray " << r;
        }
    }
}

TEST(BroadPhaseTest, BoxQueriesFindExactlyTheOverlappingLeaves) {
    Lcg rnd(31);
    for (const TreeCase& c : treeCases()) {
        SCOPED_TRACE(c.what);
        BroadPhase tree;
        tree.build(c.boxes, std::vector<uint32_t>(c.boxes.size(), 1u));
        Aabb all;
        for (const Aabb& b : c.boxes) all.grow(b);
        for (int q = 0; q < 100; ++q) {
            const Vec3 p(rnd(all.min.x, all.max.x), rnd(all.min.y, all.max.y), rnd(all.min.z, all.max.z));
            // Half sizes start at 0, so the queries range from almost a point to boxes 20 across.
            const Vec3 h(rnd(0.0f, 10.0f), rnd(0.0f, 10.0f), rnd(0.0f, 10.0f));
            const Aabb box{p - h, p + h};
            std::vector<int> found(c.boxes.size(), 0);
            tree.query(box, [&](int leaf) { ++found[tree.itemOfLeaf(leaf)]; });
            for (size_t i = 0; i < c.boxes.size(); ++i) {
                ASSERT_LE(found[i], 1);
                // This is the same margin that crosses uses for the rays, so both kinds of query
                // are held to one tolerance.
                const float margin = 1e-4f * (1.0f + largestCoordinate(c.boxes[i]));
                const Aabb grown{c.boxes[i].min - Vec3(margin), c.boxes[i].max + Vec3(margin)};
                // A true overlap must be found, and a box clear of the query even when grown must
                // not be. Anything between the two may go either way.
                if (c.boxes[i].overlaps(box)) {
                    EXPECT_EQ(found[i], 1) << "query " << q << " box " << i;
                }
                if (!grown.overlaps(box)) {
                    EXPECT_EQ(found[i], 0) << "query " << q << " box " << i;
                }
            }
        }
    }
}

// Bounds moved in place keep the same leaves and answer for where they are now.
TEST(BroadPhaseTest, RefittedBoundsAnswerForTheirNewPlaces) {
    Lcg rnd(8);
    std::vector<Aabb> boxes;
    for (int i = 0; i < 400; ++i) {
        const Vec3 p(rnd(-40, 40), rnd(-40, 40), rnd(-40, 40));
        boxes.push_back({p - Vec3(1.0f), p + Vec3(1.0f)});
    }
    BroadPhase tree;
    tree.build(boxes, std::vector<uint32_t>(boxes.size(), 1u));
    std::vector<Aabb> leafBoxes(boxes.size());
    for (auto& b : boxes) {
        // The shift reaches 20 along each axis, ten times a box's width of 2, so boxes leave the
        // neighbours they were grouped with.
        const Vec3 shift(rnd(-20, 20), rnd(-20, 20), rnd(-20, 20));
        b = {b.min + shift, b.max + shift};
    }
    // Building takes boxes in item order, but refitting takes them in leaf order, so each leaf
    // looks up its item. Passing the boxes unsorted would give leaves the bounds of other items.
    // The layers are all equal and need no reordering.
    for (int k = 0; k < tree.leafCount(); ++k) leafBoxes[static_cast<size_t>(k)] = boxes[tree.itemOfLeaf(k)];
    tree.refit(leafBoxes, std::vector<uint32_t>(boxes.size(), 1u));
    for (int r = 0; r < 300; ++r) {
        const Vec3 o(rnd(-80, 80), rnd(-80, 80), 100.0f);
        const Vec3 d = glm::normalize(Vec3(rnd(-40, 40), rnd(-40, 40), rnd(-40, 40)) - o);
        std::vector<int> visits(boxes.size(), 0);
        float limit = kUnlimited;
        tree.castRay(o, reciprocal(d), limit, kAllLayers, [&](int leaf, float&) { ++visits[tree.itemOfLeaf(leaf)]; });
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (crosses(boxes[i], 0.0f, o, d, kUnlimited)) {
                EXPECT_EQ(visits[i], 1) << "ray " << r << " box " << i;
            }
            if (!crosses(boxes[i], 1e-4f, o, d, kUnlimited)) {
                EXPECT_EQ(visits[i], 0) << "ray " << r << " box " << i;
            }
        }
    }
}

// The box test, one slab at a time in the plainest form; the fast test must agree with
// it to the bit, entry face and signed zeros included.
bool slabByslab(const Vec3& o, const Vec3& d, float maxDistance, const Vec3& c, const Vec3 (&u)[3], const Vec3& h,
                float& t, Vec3& n) {
    // The origin and direction are measured along the box's own axes, which turns a rotated box
    // into an upright one around zero.
    const Vec3 m = o - c;
    const float lo[3] = {glm::dot(m, u[0]), glm::dot(m, u[1]), glm::dot(m, u[2])};
    const float ld[3] = {glm::dot(d, u[0]), glm::dot(d, u[1]), glm::dot(d, u[2])};
    // A start strictly inside is no hit, while one on a face goes on. A flat box has a half size
    // of 0, so no start counts as inside it.
    if (std::abs(lo[0]) < h.x && std::abs(lo[1]) < h.y && std::abs(lo[2]) < h.z) return false;
    float tNear = -1e30f, tFar = maxDistance, sign = 1.0f;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray nearly parallel to the slab is not divided by its tiny component. It only has to
        // start between the two faces, which count as inside.
        if (std::abs(ld[i]) < 1e-12f) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / ld[i];
        // The sign is that of the outward normal on the entry face: -1 when the ray enters through
        // the low face, and 1 once the swap below makes it the high one.
        float t1 = (-h[i] - lo[i]) * inv, t2 = (h[i] - lo[i]) * inv, s = -1.0f;
        if (t1 > t2) std::swap(t1, t2), s = 1.0f;
        // Only a strictly later entry replaces the axis, so when two faces are entered at the same
        // moment the lower axis keeps the normal.
        if (t1 > tNear) tNear = t1, axis = i, sign = s;
        tFar = std::min(tFar, t2);
    }
    // The ray misses when it leaves one slab before entering another, or when the whole box is
    // behind it.
    if (tNear > tFar || tFar < 0.0f) return false;
    // A start on a face may give a slightly negative entry, which becomes 0. Argument order
    // matters: std::max returns the first of two equal values, so a tNear of -0.0 stays -0.0.
    t = std::max(tNear, 0.0f);
    n = u[axis] * sign;
    return true;
}

TEST(ShapeRayTest, BoxTestMatchesTheSlabBySlabFormToTheBit) {
    Lcg rnd(17);
    // Comparing bytes tells 0.0 from -0.0, which the == operator treats as equal.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    int hits = 0;
    for (int i = 0; i < 200000; ++i) {
        const Vec3 c(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5));
        Quat q = glm::normalize(Quat(rnd(-1, 1), rnd(-1, 1), rnd(-1, 1), rnd(-1, 1)));
        if (i % 4 == 0) q = angleAxis(90.0f * static_cast<float>(i % 3), axis::up);  // faces on the world axes
        // The third entry is only a filler. The real third axis is the cross product of the first
        // two, taken on the next line.
        const Vec3 u[3] = {glm::normalize(q * axis::right), glm::normalize(q * axis::up), {}};
        const Vec3 axes[3] = {u[0], u[1], glm::cross(u[0], u[1])};
        Vec3 h(rnd(0, 3), rnd(0, 3), rnd(0, 3));
        if (i % 9 == 0) h.y = 0.0f;  // flat
        Vec3 o(rnd(-10, 10), rnd(-10, 10), rnd(-10, 10));
        Vec3 d = glm::normalize(Vec3(rnd(-1, 1), rnd(-1, 1), rnd(-1, 1)));
        // Four of every six cases are steered towards faces, edges and zero components, which
        // random rays would rarely meet. The other two keep their random ray.
        switch (i % 6) {
            case 0: d = glm::normalize(c - o); break;                              // straight at it
            case 1: d = axes[0], o = c + axes[1] * h.y - axes[0] * 8.0f; break;    // along a face
            case 2: o = c + axes[0] * h.x, d = -axes[0]; break;                    // from the surface, inwards
            case 3: d = Vec3(0.0f, 0.0f, 1.0f); break;                             // along a world axis
            default: break;
        }
        const float maxDistance = i % 5 == 0 ? kUnlimited : rnd(0.0f, 20.0f);
        float t1 = -1.0f, t2 = -1.0f;
        Vec3 n1(0.0f), n2(0.0f);
        const bool expected = slabByslab(o, d, maxDistance, c, axes, h, t1, n1);
        const bool got = rayBox(o, d, maxDistance, c, axes[0], axes[1], axes[2], h, t2, n2);
        ASSERT_EQ(got, expected) << "case " << i;
        // On a miss only the verdicts are compared, because the distance and normal have a meaning
        // only for a hit.
        if (!got) continue;
        ++hits;
        ASSERT_TRUE(same(t1, t2)) << "case " << i << ": " << t1 << " vs " << t2;
        ASSERT_TRUE(same(n1.x, n2.x) && same(n1.y, n2.y) && same(n1.z, n2.z)) << "case " << i;
    }
    // At least one case in ten must be a hit, or the comparisons above would prove little.
    EXPECT_GT(hits, 20000);
}

// Among colliders the ray meets at the same distance, the lowest id wins, whatever the
// order the tree keeps them in.
TEST(BroadPhaseTest, EqualDistancesGoToTheLowestId) {
    PhysicsSpace space;
    std::vector<ColliderId> ids;
    for (int i = 0; i < 40; ++i) {
        // Twins in pairs along a row, one of each pair added late so ids interleave.
        ids.push_back(space.addCollider(sphere(1.0f), {static_cast<float>(i / 2) * 5.0f, 0, 10}, identityRotation()));
    }
    // The division i / 2 drops the remainder, so i and i + 1 share a place: 6 and 7 both stand at
    // x = 15. The even index was added first and has to win the tie.
    for (int i = 0; i < 40; i += 2) {
        const auto hit = space.rayCast({static_cast<float>(i / 2) * 5.0f, 0, 0}, axis::forward);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, ids[static_cast<size_t>(i)]);
        // The near side is at exactly 10 - 1 = 9, so no tolerance is needed.
        EXPECT_EQ(hit->distance, 9.0f);
    }
    space.removeCollider(ids[0]);
    const ColliderId again = space.addCollider(sphere(1.0f), {0, 0, 10}, identityRotation());  // reuses slot 0
    // The twin ids[1] still stands at the same distance. The new collider wins although it was
    // added later, because the tie goes by its reused low slot and not by age.
    EXPECT_EQ(space.rayCast({0, 0, 0}, axis::forward)->collider, again);
}

// Terrain rays that run exactly along the grid's axes, along its lines and from outside
// it land on the surface like any other.
TEST(HeightfieldTest, RaysAlongTheGridAxesLandOnTheSurface) {
    std::vector<float> heights;
    const int n = 33;
    for (int z = 0; z < n; ++z) {
        // The heights stay between 1 and 3, so the rays below, which start at 6 or higher, begin
        // clear of the surface.
        for (int x = 0; x < n; ++x) heights.push_back(2.0f + std::sin(x * 0.5f) * std::cos(z * 0.3f));
    }
    const Heightfield field(n, Vec2(64.0f), heights);  // cells of 2 × 2
    struct Case {
        const char* what;
        Vec3 from, direction;
    };
    // The slanted rays lose 0.1 or 0.2 in height per unit along the grid, so they cross many cells
    // before landing. From y = 6 at a slope of 0.1, the surface cannot be met before 30 units.
    const Case cases[] = {
        {"down x, dz = 0", {-10, 6, 13}, glm::normalize(Vec3(1, -0.1f, 0))},
        {"down -x, dz = 0", {80, 6, 13}, glm::normalize(Vec3(-1, -0.1f, 0))},
        {"down z, dx = 0", {13, 6, -10}, glm::normalize(Vec3(0, -0.1f, 1))},
        {"down -z on a grid line", {16, 6, 80}, glm::normalize(Vec3(0, -0.1f, -1))},
        {"diagonal through grid corners", {-4, 8, -4}, glm::normalize(Vec3(1, -0.2f, 1))},
        {"straight down on a corner", {32, 10, 32}, {0, -1, 0}},
        {"straight down on an edge", {64, 10, 20}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float t;
        Vec3 normal;
        ASSERT_TRUE(field.rayCast(c.from, c.direction, 200.0f, t, normal));
        const Vec3 p = c.from + c.direction * t;
        EXPECT_NEAR(p.y, field.sample(p.x, p.z), 1e-3f);
        // Nothing nearer: the ray stays above the surface all the way there.
        for (float s = 0.0f; s < t - 1e-2f; s += 0.01f) {
            const Vec3 q = c.from + c.direction * s;
            // Outside the field there is no surface to be above, and sample would return the
            // clamped edge height instead.
            if (q.x < 0 || q.z < 0 || q.x > 64 || q.z > 64) continue;
            ASSERT_GT(q.y, field.sample(q.x, q.z) - 1e-3f) << "at " << s;
        }
    }
}

}  // namespace
}  // namespace tl

// The benchmark's seeded scene and rays: our nearest hits against an exact
// double-precision scan, and against Bullet's collision world on the same scene.
#include <gtest/gtest.h>

#if TIMBERLINE_HAVE_BULLET

#include <cmath>

#include "physics_fixture.hpp"

namespace tl {
namespace {

using DVec3 = glm::dvec3;

// Exact ray entry into each fixture shape, in double precision; < 0 for a miss.
double sphereEntry(const DVec3& o, const DVec3& d, const DVec3& c, double r) {
    const DVec3 m = o - c;
    const double b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    if (cc < 0.0 || b > 0.0) return -1.0;
    const double disc = b * b - cc;
    return disc < 0.0 ? -1.0 : -b - std::sqrt(disc);
}

double boxEntry(const DVec3& o, const DVec3& d, const fixture::FixtureShape& s) {
    const glm::dquat q(s.rotation.w, s.rotation.x, s.rotation.y, s.rotation.z);
    const DVec3 lo = glm::inverse(q) * (o - DVec3(s.position)), ld = glm::inverse(q) * d;
    double tNear = -1e300, tFar = 1e300;
    for (int i = 0; i < 3; ++i) {
        const double h = s.halfExtents[i];
        if (std::abs(ld[i]) < 1e-15) {
            if (std::abs(lo[i]) > h) return -1.0;
            continue;
        }
        double a = (-h - lo[i]) / ld[i], b = (h - lo[i]) / ld[i];
        if (a > b) std::swap(a, b);
        tNear = std::max(tNear, a);
        tFar = std::min(tFar, b);
    }
    return (tNear <= tFar && tNear >= 0.0) ? tNear : -1.0;
}

double capsuleEntry(const DVec3& o, const DVec3& d, const fixture::FixtureShape& s) {
    const glm::dquat q(s.rotation.w, s.rotation.x, s.rotation.y, s.rotation.z);
    const DVec3 axisDir = q * DVec3(0, 1, 0);
    const double half = s.height * 0.5 - s.radius, r = s.radius;
    const DVec3 a = DVec3(s.position) - axisDir * half, b = DVec3(s.position) + axisDir * half;
    double best = -1.0;
    auto take = [&](double t) {
        if (t >= 0.0 && (best < 0.0 || t < best)) best = t;
    };
    take(sphereEntry(o, d, a, r));
    take(sphereEntry(o, d, b, r));
    const DVec3 m = o - a;
    const DVec3 mp = m - axisDir * glm::dot(m, axisDir), dp = d - axisDir * glm::dot(d, axisDir);
    const double A = glm::dot(dp, dp), B = glm::dot(mp, dp), C = glm::dot(mp, mp) - r * r;
    const double disc = B * B - A * C;
    if (A > 1e-15 && disc >= 0.0) {
        const double t = (-B - std::sqrt(disc)) / A;
        const double along = glm::dot(m + d * t, axisDir);
        if (along >= 0.0 && along <= 2.0 * half) take(t);
    }
    return best;
}

class CrossCheck : public ::testing::Test {
protected:
    fixture::MixedScene scene = fixture::makeMixedScene();
};

TEST_F(CrossCheck, EveryRayMatchesAnExactScanWithin1e4) {
    PhysicsSpace space;
    const std::vector<ColliderId> ids = fixture::addToSpace(space, scene);
    int hits = 0;
    for (size_t r = 0; r < scene.rays.size(); ++r) {
        const fixture::FixtureRay& ray = scene.rays[r];
        const DVec3 o(ray.origin), d = glm::normalize(DVec3(ray.direction));
        int expected = -1;
        double expectedT = 1e300;
        for (size_t i = 0; i < scene.shapes.size(); ++i) {
            const fixture::FixtureShape& s = scene.shapes[i];
            const double t = s.type == ShapeType::sphere ? sphereEntry(o, d, DVec3(s.position), s.radius)
                             : s.type == ShapeType::box  ? boxEntry(o, d, s)
                                                         : capsuleEntry(o, d, s);
            if (t >= 0.0 && t <= ray.maxDistance && t < expectedT) {
                expectedT = t;
                expected = static_cast<int>(i);
            }
        }
        const auto hit = space.rayCast(ray.origin, ray.direction, ray.maxDistance);
        ASSERT_EQ(hit.has_value(), expected >= 0) << "ray " << r;
        if (!hit) continue;
        ++hits;
        ASSERT_EQ(hit->collider, ids[static_cast<size_t>(expected)]) << "ray " << r;
        ASSERT_NEAR(hit->distance, expectedT, 1e-4) << "ray " << r;
    }
    EXPECT_GT(hits, 2000);  // the scene is not trivially empty
}

// Bullet's ray test on convex shapes stops its convex cast once the simplex is within
// 0.01 of the surface, and on a few long rays reports hits off the shape altogether,
// so it cannot be held to 1e-4. Where both name the same collider, Bullet's hit point
// lies within its own tolerance of our surface; the colliders agree on nearly all rays,
// and every disagreement is one where Bullet's point is not on the shape it names
// or lies in a graze within that tolerance.
TEST_F(CrossCheck, BulletFindsTheSameNearestColliderWithinItsOwnPrecision) {
    PhysicsSpace space;
    const std::vector<ColliderId> ids = fixture::addToSpace(space, scene);
    fixture::BulletScene bullet(scene);
    constexpr float kBulletTolerance = 0.011f;
    int agree = 0;
    for (size_t r = 0; r < scene.rays.size(); ++r) {
        const fixture::FixtureRay& ray = scene.rays[r];
        const auto ours = space.rayCast(ray.origin, ray.direction, ray.maxDistance);
        float theirDistance = 0.0f;
        const int theirs = bullet.rayCast(ray, theirDistance);
        const int ourIndex = ours ? static_cast<int>(ours->collider.index) : -1;
        if (ourIndex == theirs) {
            ++agree;
            if (ours) {
                // Along the surface normal the two hit points are within Bullet's tolerance.
                const float apart = std::abs((ours->distance - theirDistance) * glm::dot(ray.direction, ours->normal));
                EXPECT_LT(apart, kBulletTolerance) << "ray " << r;
            }
            continue;
        }
        // A disagreement: Bullet's point must not be a clean hit on the shape it names
        // (our exact test of that single shape says the ray misses it or enters elsewhere).
        ASSERT_GE(theirs, 0) << "ray " << r << ": we hit something Bullet missed";
        PhysicsSpace single;
        const fixture::FixtureShape& named = scene.shapes[static_cast<size_t>(theirs)];
        single.addCollider(fixture::settingsOf(named), named.position, named.rotation);
        const auto alone = single.rayCast(ray.origin, ray.direction, ray.maxDistance);
        const bool cleanHit = alone && std::abs(alone->distance - theirDistance) < 1e-3f;
        EXPECT_FALSE(cleanHit && (!ours || alone->distance < ours->distance)) << "ray " << r;
    }
    EXPECT_GE(agree, static_cast<int>(scene.rays.size() * 995 / 1000));
}

}  // namespace
}  // namespace tl

#endif

// Meshing a distance field: a closed surface facing out, on the field's zero, whatever parts the field drops far away.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/render/surface_nets.hpp"

namespace tl {
namespace {

class Ball : public DistanceField {
public:
    Ball(Vec3 center, float radius) : center_(center), radius_(radius) {}
    float distance(const Vec3& p) const override { return glm::length(p - center_) - radius_; }

private:
    Vec3 center_;
    float radius_;
};

/// Two balls; away from a ball it is left out, as a field of many parts would.
class TwoBalls : public DistanceField {
public:
    float distance(const Vec3& p) const override {
        float d = 1e9f;
        if (useA_) d = std::min(d, glm::length(p - Vec3(-1.0f, 0.0f, 0.0f)) - 0.5f);
        if (useB_) d = std::min(d, glm::length(p - Vec3(1.0f, 0.0f, 0.0f)) - 0.5f);
        return d;
    }
    void focus(const Vec3& center, float radius) override {
        useA_ = glm::length(center - Vec3(-1.0f, 0.0f, 0.0f)) - 0.5f - radius < 1.0f;
        useB_ = glm::length(center - Vec3(1.0f, 0.0f, 0.0f)) - 0.5f - radius < 1.0f;
        ++focused;
    }
    int focused = 0;

private:
    bool useA_ = true, useB_ = true;
};

int openEdges(const Mesh& m) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        for (size_t c = 0; c < 3; ++c) ++directed[{m.indices[t + c], m.indices[t + (c + 1) % 3]}];
    }
    int open = 0;
    for (const auto& [edge, count] : directed) open += count != 1 || directed.count({edge.second, edge.first}) != 1;
    return open;
}

TEST(SurfaceNets, ABallComesOutClosedOnItsSurfaceAndFacingOut) {
    Ball ball({0.2f, -0.1f, 0.3f}, 0.8f);
    const Mesh m = meshSurface(ball, {Vec3(-0.6f, -0.9f, -0.5f), Vec3(1.0f, 0.7f, 1.1f)}, 0.05f);
    ASSERT_GT(m.triangleCount(), 500);
    EXPECT_EQ(openEdges(m), 0);
    for (const Vec3& v : m.vertices) ASSERT_NEAR(ball.distance(v), 0.0f, 0.05f);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - Vec3(0.2f, -0.1f, 0.3f)), 0.0f);
    }
}

TEST(SurfaceNets, ASurfaceTouchingTheBoxIsStillClosed) {
    // The box is widened by two cells, so a ball filling it exactly does not come out cut open.
    Ball ball(Vec3(0.0f), 1.0f);
    const Mesh m = meshSurface(ball, {Vec3(-1.0f), Vec3(1.0f)}, 0.1f);
    EXPECT_GT(m.triangleCount(), 100);
    EXPECT_EQ(openEdges(m), 0);
}

TEST(SurfaceNets, LeavingFarPartsOutChangesNothing) {
    TwoBalls focused;
    const Mesh m = meshSurface(focused, {Vec3(-1.6f, -0.6f, -0.6f), Vec3(1.6f, 0.6f, 0.6f)}, 0.05f);
    EXPECT_GT(focused.focused, 0);
    // The same field asked everywhere about both balls.
    class Whole : public TwoBalls {
        void focus(const Vec3&, float) override {}
    } whole;
    const Mesh reference = meshSurface(whole, {Vec3(-1.6f, -0.6f, -0.6f), Vec3(1.6f, 0.6f, 0.6f)}, 0.05f);
    EXPECT_EQ(m.indices, reference.indices);
    EXPECT_EQ(m.vertices, reference.vertices);
    EXPECT_EQ(openEdges(m), 0);
}

TEST(SurfaceNets, NothingInsideMakesNothingAndABadCellIsRefused) {
    Ball ball(Vec3(10.0f), 0.5f);
    EXPECT_EQ(meshSurface(ball, {Vec3(-1.0f), Vec3(1.0f)}, 0.1f).triangleCount(), 0);
    EXPECT_EQ(meshSurface(ball, {Vec3(9.0f), Vec3(11.0f)}, 0.0f).triangleCount(), 0);
}

}  // namespace
}  // namespace tl

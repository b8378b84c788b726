// Simplifying a closed mesh: down to the asked count, still closed, still the same shape; the in-place
// variant names only the original vertices.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/render/mesh_simplify.hpp"
#include "platform/render/surface_nets.hpp"

namespace tl {
namespace {

class Capsule : public DistanceField {
public:
    float distance(const Vec3& p) const override {
        const float y = std::clamp(p.y, -0.6f, 0.6f);
        return glm::length(p - Vec3(0.0f, y, 0.0f)) - 0.3f;
    }
};

int openEdges(const std::vector<std::uint32_t>& indices) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        for (size_t c = 0; c < 3; ++c) ++directed[{indices[t + c], indices[t + (c + 1) % 3]}];
    }
    int open = 0;
    for (const auto& [edge, count] : directed) open += count != 1 || directed.count({edge.second, edge.first}) != 1;
    return open;
}

Mesh capsule() {
    Capsule field;
    return meshSurface(field, {Vec3(-0.3f, -0.9f, -0.3f), Vec3(0.3f, 0.9f, 0.3f)}, 0.02f);
}

TEST(MeshSimplify, ReachesTheCountClosedAndOnTheShape) {
    Mesh m = capsule();
    ASSERT_GT(m.triangleCount(), 4000);
    simplifyMesh(m, 600);
    EXPECT_LE(m.triangleCount(), 600);
    EXPECT_GT(m.triangleCount(), 500);
    EXPECT_EQ(openEdges(m.indices), 0);
    Capsule field;
    for (const Vec3& v : m.vertices) ASSERT_NEAR(field.distance(v), 0.0f, 0.03f);
    // Every vertex is used; normals are left for the caller.
    EXPECT_EQ(m.vertices.size(), static_cast<size_t>(m.triangleCount() / 2 + 2));
    EXPECT_TRUE(m.normals.empty());
}

TEST(MeshSimplify, AMeshAlreadySmallEnoughKeepsItsTriangles) {
    Mesh m = capsule();
    const auto before = m.indices;
    simplifyMesh(m, m.triangleCount() + 10);
    EXPECT_EQ(m.indices, before);
}

TEST(MeshSimplify, TheCoarserIndicesNameOnlyTheOriginalVerticesWhereTheyAre) {
    // As for a far level of detail: from a mesh already simplified once.
    Mesh m = capsule();
    simplifyMesh(m, 1200);
    const std::vector<Vec3> vertices = m.vertices;
    const std::vector<std::uint32_t> coarse = coarserIndices(m, 300);
    EXPECT_EQ(m.vertices, vertices);
    // Folding onto an end is more often refused (a fold would flip or thin a triangle): it stops
    // near the count rather than on it.
    EXPECT_LE(coarse.size() / 3, 330u);
    EXPECT_GT(coarse.size() / 3, 200u);
    for (std::uint32_t index : coarse) ASSERT_LT(index, m.vertices.size());
    EXPECT_EQ(openEdges(coarse), 0);
}

}  // namespace
}  // namespace tl

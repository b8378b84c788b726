// The procedural meshes are closed the right way round: triangles face along their normals.
#include <gtest/gtest.h>

#include "platform/render/mesh_builders.hpp"

namespace tl {
namespace {

// Runs each procedural mesh through the same checks: matching array sizes, expected bounds, unit
// normals and triangle winding. The winding check compares the face direction that the index order
// gives with the stored normal, so a triangle wound backwards fails even if its normals are right.
TEST(MeshBuildersTest, TrianglesFaceAlongUnitNormalsWithinTheExpectedBounds) {
    struct Row {
        const char* what;
        Mesh mesh;
        Bounds bounds;
    };
    // The extents follow from the arguments: a capsule 3 high reaches 1.5 up and down, and 3 by 3
    // heights spaced 2 apart span 0 to 4, with the raised middle one setting the top at 1.
    const Row rows[] = {
        {"box", makeBoxMesh(Vec3(2.0f, 4.0f, 6.0f)), {Vec3(-1.0f, -2.0f, -3.0f), Vec3(1.0f, 2.0f, 3.0f)}},
        {"sphere", makeSphereMesh(0.5f, 12, 8), {Vec3(-0.5f), Vec3(0.5f)}},
        {"capsule", makeCapsuleMesh(0.5f, 3.0f, 12, 4), {Vec3(-0.5f, -1.5f, -0.5f), Vec3(0.5f, 1.5f, 0.5f)}},
        {"plane", makePlaneMesh(10.0f, 4.0f, 3), {Vec3(-5.0f, 0.0f, -2.0f), Vec3(5.0f, 0.0f, 2.0f)}},
        {"heightfield", makeHeightfieldMesh(3, 3, 2.0f, {0, 0, 0, 0, 1, 0, 0, 0, 0}), {Vec3(0.0f), Vec3(4.0f, 1.0f, 4.0f)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Mesh& m = row.mesh;
        ASSERT_GT(m.triangleCount(), 0);
        ASSERT_EQ(m.normals.size(), m.vertices.size());
        ASSERT_EQ(m.uvs.size(), m.vertices.size());
        const Bounds b = m.bounds();
        EXPECT_NEAR(glm::distance(b.min, row.bounds.min), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(b.max, row.bounds.max), 0.0f, 1e-4f);
        for (const Vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            // This must stop the test, since the lines below use these indices to read vertices.
            ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}), m.vertices.size());
            const Vec3& a = m.vertices[m.indices[i]];
            // The cross product's length is twice the triangle's area, so a triangle without area
            // gives 0 and fails too.
            const Vec3 face = glm::cross(m.vertices[m.indices[i + 1]] - a, m.vertices[m.indices[i + 2]] - a);
            EXPECT_GT(glm::dot(face, m.normals[m.indices[i]]), 0.0f) << "triangle " << i / 3;
        }
    }
}

}  // namespace
}  // namespace tl

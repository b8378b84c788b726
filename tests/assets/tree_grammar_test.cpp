// Grown trees, rocks and grass: the same seed grows the same tree, the coarse stand-ins are cheaper and
// say honestly how far they stray, and every face points out.
#include <gtest/gtest.h>

#include "assets/tree_grammar.hpp"

namespace tl::testing {
namespace {

// Faces wound the way the mesh convention says: their normal agrees with their vertices' normals.
int inwardFaces(const Mesh& mesh) {
    int inward = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3& a = mesh.vertices[mesh.indices[t]];
        const Vec3& b = mesh.vertices[mesh.indices[t + 1]];
        const Vec3& c = mesh.vertices[mesh.indices[t + 2]];
        const Vec3 normal = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                            mesh.normals[mesh.indices[t + 2]];
        if (glm::dot(glm::cross(b - a, c - a), normal) < 0.0f) ++inward;
    }
    return inward;
}

struct Case {
    TreeShape shape;
    const char* name;
};

class TreeGrammarTest : public ::testing::TestWithParam<Case> {};

TEST_P(TreeGrammarTest, GrowsTheSameTreeFromTheSameSeedAndAnotherFromAnother) {
    const TreeMeshes a = growTree(GetParam().shape, 7);
    const TreeMeshes b = growTree(GetParam().shape, 7);
    const TreeMeshes c = growTree(GetParam().shape, 8);
    EXPECT_EQ(a.foliage->vertices, b.foliage->vertices);
    EXPECT_EQ(a.wood->indices, b.wood->indices);
    EXPECT_NE(a.foliage->vertices, c.foliage->vertices);
}

TEST_P(TreeGrammarTest, StandsOneUnitTallOnItsRoot) {
    const TreeMeshes tree = growTree(GetParam().shape, 11);
    const Bounds wood = tree.wood->bounds();
    const Bounds foliage = tree.foliage->bounds();
    EXPECT_NEAR(wood.min.y, 0.0f, 0.01f);
    EXPECT_GT(foliage.max.y, 0.75f);
    EXPECT_LT(foliage.max.y, 1.25f);
    // Crowns spread wider than the trunk: the silhouette reads as a tree, not a pole.
    EXPECT_GT(foliage.size().x, 0.25f);
}

TEST_P(TreeGrammarTest, CoarseStandInsAreCheaperAndSayHowFarTheyStray) {
    const TreeMeshes tree = growTree(GetParam().shape, 3);
    for (const MeshRef& mesh : {tree.wood, tree.foliage}) {
        ASSERT_NE(mesh->coarse, nullptr);
        EXPECT_LT(mesh->coarse->triangleCount(), mesh->triangleCount());
        EXPECT_GT(mesh->coarseError, 0.0f);
        EXPECT_LT(mesh->coarseError, 0.1f);
        EXPECT_EQ(mesh->coarse->coarse, nullptr);
    }
}

TEST_P(TreeGrammarTest, EveryFacePointsOut) {
    const TreeMeshes tree = growTree(GetParam().shape, 5);
    EXPECT_EQ(inwardFaces(*tree.wood), 0);
    EXPECT_EQ(inwardFaces(*tree.foliage), 0);
    EXPECT_EQ(inwardFaces(*tree.foliage->coarse), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeGrammarTest,
                         ::testing::Values(Case{TreeShape::conifer, "conifer"}, Case{TreeShape::broadleaf, "broadleaf"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RockMeshTest, LumpyWithACheaperStandIn) {
    const MeshRef rock = makeRockMesh(4);
    ASSERT_NE(rock->coarse, nullptr);
    EXPECT_LT(rock->coarse->triangleCount(), rock->triangleCount());
    EXPECT_EQ(inwardFaces(*rock), 0);
    EXPECT_NE(makeRockMesh(5)->vertices, rock->vertices);
}

TEST(GrassTuftTest, BladesShowFromBothSides) {
    const MeshRef tuft = makeGrassTuftMesh();
    ASSERT_EQ(tuft->triangleCount() % 2, 0);
    // Each blade is two faces over the same three corners, facing opposite ways.
    for (size_t t = 0; t + 5 < tuft->indices.size(); t += 6) {
        const Vec3 front = tuft->normals[tuft->indices[t]];
        const Vec3 back = tuft->normals[tuft->indices[t + 3]];
        EXPECT_LT(glm::dot(Vec3(front.x, 0.0f, front.z), Vec3(back.x, 0.0f, back.z)), 0.0f);
    }
    EXPECT_EQ(inwardFaces(*tuft), 0);
    EXPECT_LT(tuft->bounds().max.y, 0.6f);
}

}  // namespace
}  // namespace tl::testing

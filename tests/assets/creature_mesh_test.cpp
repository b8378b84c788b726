// Each kind's one smooth surface: closed, no slivers, facing out, reaching its parts, skinned with weights
// that sum to 1 over at most four of its own joints.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "assets/creature_kinds.hpp"
#include "assets/creature_mesh.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

struct KindCase {
    std::string_view name;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

std::vector<KindCase> everyKind() {
    std::vector<KindCase> cases;
    for (std::string_view kind : creatureKinds()) cases.push_back({kind});
    return cases;
}

class CreatureMesh : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override {
        description = *describeCreature(GetParam().name);
        made = meshCreature(description);
    }
    CreatureDescription description;
    SkinnedMesh made;
};

/// Each directed edge once and its reverse once: closed, and wound consistently.
void expectClosed(const std::vector<std::uint32_t>& indices) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        for (size_t c = 0; c < 3; ++c) ++directed[{indices[t + c], indices[t + (c + 1) % 3]}];
    }
    int open = 0, doubled = 0;
    for (const auto& [edge, count] : directed) {
        doubled += count > 1;
        open += directed.count({edge.second, edge.first}) == 0;
    }
    EXPECT_EQ(open, 0) << "edges with one triangle only";
    EXPECT_EQ(doubled, 0) << "edges run the same way by two triangles";
}

TEST_P(CreatureMesh, TheFarLevelIsCoarserClosedAndOverTheSameVertices) {
    ASSERT_FALSE(made.farIndices.empty());
    EXPECT_LE(made.farIndices.size() / 3, static_cast<size_t>(description.triangles / 4));
    for (std::uint32_t index : made.farIndices) ASSERT_LT(index, made.surface.vertices.size());
    expectClosed(made.farIndices);
}

TEST_P(CreatureMesh, IsClosedAndEveryEdgeJoinsTwoTrianglesFacingTheSameWay) {
    const Mesh& m = made.surface;
    ASSERT_GT(m.triangleCount(), 300);
    EXPECT_LE(m.triangleCount(), description.triangles);
    expectClosed(m.indices);
}

TEST_P(CreatureMesh, IsOneWholeSurface) {
    // Every part melts into the body: no ear or tine floats apart from it.
    const Mesh& m = made.surface;
    std::vector<std::uint32_t> root(m.vertices.size());
    for (size_t i = 0; i < root.size(); ++i) root[i] = static_cast<std::uint32_t>(i);
    const auto find = [&](std::uint32_t v) {
        while (root[v] != v) v = root[v] = root[root[v]];
        return v;
    };
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        root[find(m.indices[t + 1])] = find(m.indices[t]);
        root[find(m.indices[t + 2])] = find(m.indices[t]);
    }
    std::map<std::uint32_t, std::pair<int, Vec3>> pieces;
    for (size_t i = 0; i < root.size(); ++i) {
        auto& piece = pieces[find(static_cast<std::uint32_t>(i))];
        ++piece.first;
        piece.second += m.vertices[i];
    }
    std::ostringstream loose;
    for (const auto& [id, piece] : pieces) {
        const Vec3 middle = piece.second / static_cast<float>(piece.first);
        loose << piece.first << " vertices about (" << middle.x << ", " << middle.y << ", " << middle.z << ")\n";
    }
    EXPECT_EQ(pieces.size(), 1u) << loose.str();
}

TEST_P(CreatureMesh, HasNoDegenerateTrianglesAndFacesOut) {
    const Mesh& m = made.surface;
    const CreatureField field(description);
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    int slivers = 0, inward = 0, shadedInward = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        ASSERT_TRUE(a != b && b != c && a != c) << "triangle " << t / 3 << " repeats a vertex";
        const Vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        if (glm::length(n) < 1e-9f) {
            ++slivers;
            continue;
        }
        // Out is where the field grows.
        inward += glm::dot(n, field.gradient((m.vertices[a] + m.vertices[b] + m.vertices[c]) / 3.0f)) < 0.0f;
        shadedInward += glm::dot(n, m.normals[a] + m.normals[b] + m.normals[c]) < 0.0f;
    }
    EXPECT_EQ(slivers, 0);
    // A triangle across the rim of a part thinner than two cells (a wing's edge) has its middle
    // nearer the far side, where the field grows the other way: a few such, no more.
    EXPECT_LE(inward, m.triangleCount() / 100) << "triangles facing into the body";
    // There the shading normals turn fast too; a few triangles may lean past them.
    EXPECT_LE(shadedInward, m.triangleCount() * 3 / 100);
}

TEST_P(CreatureMesh, ReachesEveryPartOfTheDescription) {
    const CreatureField field(description);
    const Bounds mesh = made.surface.bounds();
    // The box of the joints' parts from end to end: the surface reaches its every side.
    Bounds parts{field.restPlaces()[0], field.restPlaces()[0]};
    for (size_t j = 0; j < description.joints.size(); ++j) {
        for (const Vec3& end : {field.restPlaces()[j], field.restPlaces()[j] + description.joints[j].tip}) {
            parts.min = glm::min(parts.min, end);
            parts.max = glm::max(parts.max, end);
        }
    }
    const float slack = 0.05f * std::max(parts.size().x, std::max(parts.size().y, parts.size().z));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LT(mesh.min[axis], parts.min[axis] + slack) << "axis " << axis;
        EXPECT_GT(mesh.max[axis], parts.max[axis] - slack) << "axis " << axis;
    }
    // Every joint's part shows on the surface: some vertex lies close to it.
    for (size_t j = 0; j < description.joints.size(); ++j) {
        const Vec3 tip = field.restPlaces()[j] + description.joints[j].tip * 0.5f;
        float nearest = 1e9f;
        for (const Vec3& v : made.surface.vertices) nearest = std::min(nearest, glm::length(v - tip));
        EXPECT_LT(nearest, description.joints[j].radius * 1.6f + description.blend) << description.joints[j].name;
    }
}

using FourLeggedMesh = CreatureMesh;

TEST_P(FourLeggedMesh, StandsOnItsFeet) {
    // The root stands on the ground, so the lowest point is the feet at the root's height.
    EXPECT_NEAR(made.surface.bounds().min.y, 0.0f, 0.04f);
}

TEST_P(CreatureMesh, WeightsSumToOneOverAtMostFourOfItsJoints) {
    ASSERT_EQ(made.weights.size(), made.surface.vertices.size());
    ASSERT_EQ(made.joints.size(), made.surface.vertices.size());
    ASSERT_EQ(made.colors.size(), made.surface.vertices.size());
    ASSERT_EQ(made.inverseBind.size(), description.joints.size());
    for (size_t i = 0; i < made.weights.size(); ++i) {
        const Vec4 w = made.weights[i];
        ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << "vertex " << i;
        for (int k = 0; k < 4; ++k) {
            ASSERT_GE(w[k], 0.0f);
            if (w[k] > 0.0f) {
                ASSERT_LT(made.joints[i][static_cast<size_t>(k)], description.joints.size());
            }
        }
    }
}

TEST_P(CreatureMesh, IsTheSameEveryTime) {
    const SkinnedMesh again = meshCreature(description);
    EXPECT_EQ(again.surface.indices, made.surface.indices);
    EXPECT_EQ(again.surface.vertices, made.surface.vertices);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CreatureMesh, ::testing::ValuesIn(everyKind()), testing::CaseName{});

std::vector<KindCase> fourLeggedKinds() {
    std::vector<KindCase> cases;
    for (const KindCase& c : everyKind()) {
        const CreatureDescription d = *describeCreature(c.name);
        if (std::any_of(d.joints.begin(), d.joints.end(), [](const CreatureJoint& j) { return j.name == "legFL"; })) {
            cases.push_back(c);
        }
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(FourLegged, FourLeggedMesh, ::testing::ValuesIn(fourLeggedKinds()), testing::CaseName{});

}  // namespace
}  // namespace tl

// Trees, rocks and grass tufts made in code. A tree is grown by rules: a broadleaf's limb forks into
// two or three shorter, thinner limbs until the twigs carry leaf clusters; a conifer's leader carries
// whorls of branches, each whorl a skirt of needles that narrows towards the top.
#include "assets/tree_grammar.hpp"

#include <algorithm>
#include <cmath>

#include "platform/random/random.hpp"
#include "platform/render/mesh_builders.hpp"

namespace tl {

namespace {

// How finely one build of a tree is made; the coarse build of the same seed draws the same tree.
struct Detail {
    int woodSides;
    int foliageSides;
    int foliageRings;
    bool twigs;  // limbs hidden inside the foliage
};
constexpr Detail kFine{6, 6, 4, true};
constexpr Detail kCoarse{3, 4, 3, false};

// Largest gap between a circle of radius r and an inscribed polygon of n sides.
float polygonGap(float r, int n) { return r * (1.0f - std::cos(kPi / static_cast<float>(n))); }

Vec3 anyPerpendicular(const Vec3& axis) {
    const Vec3 other = std::abs(axis.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    return glm::normalize(glm::cross(axis, other));
}

// Adds a triangle wound so that its face points the way its vertex normals do.
void addTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    const Vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

std::uint32_t addVertex(Mesh& mesh, const Vec3& position, const Vec3& normal) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(glm::normalize(normal));
    mesh.uvs.emplace_back(0.0f);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// An open tapered tube from `a` (radius ra) to `b` (radius rb).
void addLimb(Mesh& mesh, const Vec3& a, const Vec3& b, float ra, float rb, int sides) {
    const Vec3 axis = glm::normalize(b - a);
    const Vec3 u = anyPerpendicular(axis);
    const Vec3 v = glm::cross(axis, u);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i < sides; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const Vec3 out = u * std::cos(angle) + v * std::sin(angle);
        addVertex(mesh, a + out * ra, out);
        addVertex(mesh, b + out * rb, out);
    }
    for (int i = 0; i < sides; ++i) {
        const std::uint32_t i0 = first + 2 * static_cast<std::uint32_t>(i);
        const std::uint32_t i1 = first + 2 * static_cast<std::uint32_t>((i + 1) % sides);
        addTriangle(mesh, i0, i1, i0 + 1);
        addTriangle(mesh, i1, i1 + 1, i0 + 1);
    }
}

// A lumpy ellipsoid: the bumps come from the direction alone, so both builds of a tree agree on them.
void addCluster(Mesh& mesh, const Vec3& centre, const Vec3& radii, int sides, int rings, float lumps) {
    const Mesh unit = makeSphereMesh(1.0f, sides, rings);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < unit.vertices.size(); ++i) {
        const Vec3 d = unit.vertices[i];
        const float bump = 1.0f + lumps * std::sin(d.x * 5.1f + 1.3f) * std::sin(d.y * 4.3f + 0.7f) *
                                      std::sin(d.z * 4.7f + 2.1f);
        addVertex(mesh, centre + d * radii * bump, unit.normals[i] / radii);
    }
    for (size_t t = 0; t + 2 < unit.indices.size(); t += 3) {
        addTriangle(mesh, first + unit.indices[t], first + unit.indices[t + 1], first + unit.indices[t + 2]);
    }
}

// A skirt of needles: a ragged cone from a ring of `radius` at `y` up to its tip, with a flat underside.
void addSkirt(Mesh& mesh, float y, float radius, float height, int sides, float droop, float phase) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const std::uint32_t tip = addVertex(mesh, {0.0f, y + height, 0.0f}, {0.0f, 1.0f, 0.0f});
    const std::uint32_t under = addVertex(mesh, {0.0f, y + droop, 0.0f}, {0.0f, -1.0f, 0.0f});
    const float slope = radius / height;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides) + phase;
        const Vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
        const Vec3 rim = out * radius + Vec3(0.0f, y, 0.0f);
        addVertex(mesh, rim, out + Vec3(0.0f, slope, 0.0f));
        addVertex(mesh, rim, {0.0f, -1.0f, 0.0f});
    }
    for (int i = 0; i < sides; ++i) {
        const std::uint32_t a = first + 2 + 2 * static_cast<std::uint32_t>(i);
        const std::uint32_t b = first + 2 + 2 * static_cast<std::uint32_t>((i + 1) % sides);
        addTriangle(mesh, a, b, tip);
        addTriangle(mesh, a + 1, b + 1, under);
    }
}

struct Grown {
    Mesh wood;
    Mesh foliage;
    float woodGap = 0.0f;
    float foliageGap = 0.0f;
};

// Broadleaf rule: limb(length, radius, depth) → limb, then 2–3 limbs of 0.62–0.75 the length and
// 0.6 the radius, turned out 25–45° and spread round the parent; at the third depth, a leaf cluster.
void growLimb(Grown& tree, Random& random, const Detail& detail, const Vec3& from, const Vec3& direction,
              float length, float radius, int depth) {
    const Vec3 to = from + direction * length;
    const float tipRadius = radius * 0.65f;
    if (detail.twigs || depth <= 1) {
        addLimb(tree.wood, from, to, radius, tipRadius, detail.woodSides);
        tree.woodGap = std::max(tree.woodGap, radius);
    }
    if (depth >= 2) {
        const float r = 0.17f + random.range(0.0f, 0.05f);
        addCluster(tree.foliage, to, Vec3(r, r * 0.8f, r), detail.foliageSides, detail.foliageRings, 0.12f);
        tree.foliageGap = std::max(tree.foliageGap, polygonGap(r * 1.12f, detail.foliageSides));
        return;
    }
    const int children = random.value() < 0.5f ? 2 : 3;
    const Vec3 side = anyPerpendicular(direction);
    const float spin = random.range(0.0f, 2.0f * kPi);
    for (int i = 0; i < children; ++i) {
        const float around = spin + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(children);
        const float spread = random.range(25.0f, 45.0f) * kDegToRad;
        const Vec3 out = glm::angleAxis(around, direction) * side;
        // Limbs reach up towards the light as they spread.
        Vec3 next = glm::normalize(direction * std::cos(spread) + out * std::sin(spread) + Vec3(0.0f, 0.15f, 0.0f));
        growLimb(tree, random, detail, to, next, length * random.range(0.7f, 0.85f), tipRadius, depth + 1);
    }
    if (depth == 1) {
        // A cluster where the limb forks fills the crown between the twigs.
        const float r = 0.16f;
        addCluster(tree.foliage, to, Vec3(r), detail.foliageSides, detail.foliageRings, 0.1f);
        tree.foliageGap = std::max(tree.foliageGap, polygonGap(r * 1.1f, detail.foliageSides));
    }
}

Grown growBroadleaf(std::uint32_t seed, const Detail& detail) {
    Grown tree;
    Random random(seed);
    const float trunk = random.range(0.38f, 0.48f);
    const Vec3 lean{random.range(-0.06f, 0.06f), 1.0f, random.range(-0.06f, 0.06f)};
    growLimb(tree, random, detail, Vec3(0.0f), glm::normalize(lean), trunk, 0.032f, 0);
    return tree;
}

// Conifer rule: leader → whorl, leader; each whorl is four or five branches under a skirt of needles
// whose reach shrinks with height, and the leader ends in a spire.
Grown growConifer(std::uint32_t seed, const Detail& detail) {
    Grown tree;
    Random random(seed);
    addLimb(tree.wood, Vec3(0.0f), {0.0f, 0.97f, 0.0f}, 0.026f, 0.006f, detail.woodSides);
    tree.woodGap = 0.026f;
    const int whorls = 5 + (random.value() < 0.5f ? 1 : 0);
    for (int i = 0; i < whorls; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(whorls - 1);
        const float y = 0.24f + 0.6f * t;
        const float reach = 0.25f * std::pow(1.0f - t * 0.85f, 0.9f) + random.range(0.0f, 0.025f);
        const float height = 0.27f - 0.1f * t;
        addSkirt(tree.foliage, y, reach, height, detail.foliageSides, reach * 0.18f, random.range(0.0f, kPi));
        tree.foliageGap = std::max(tree.foliageGap, polygonGap(reach, detail.foliageSides));
        if (!detail.twigs) continue;
        const int branches = 4 + (random.value() < 0.5f ? 1 : 0);
        for (int b = 0; b < branches; ++b) {
            const float angle = 2.0f * kPi * (static_cast<float>(b) + random.value()) / static_cast<float>(branches);
            const Vec3 out{std::cos(angle), -0.15f, std::sin(angle)};
            addLimb(tree.wood, {0.0f, y + 0.01f, 0.0f}, Vec3(0.0f, y + 0.01f, 0.0f) + out * reach * 0.85f, 0.007f,
                    0.003f, 3);
        }
    }
    addSkirt(tree.foliage, 0.84f, 0.05f, 0.16f, detail.foliageSides, 0.0f, 0.0f);
    return tree;
}

Grown grow(TreeShape shape, std::uint32_t seed, const Detail& detail) {
    return shape == TreeShape::conifer ? growConifer(seed, detail) : growBroadleaf(seed, detail);
}

MeshRef withCoarse(Mesh fine, Mesh coarse, float error) {
    fine.coarseError = error;
    fine.coarse = std::make_shared<const Mesh>(std::move(coarse));
    return std::make_shared<const Mesh>(std::move(fine));
}

}  // namespace

TreeMeshes growTree(TreeShape shape, std::uint32_t seed) {
    Grown fine = grow(shape, seed, kFine);
    Grown coarse = grow(shape, seed, kCoarse);
    fine.wood.name = shape == TreeShape::conifer ? "conifer wood" : "broadleaf wood";
    fine.foliage.name = shape == TreeShape::conifer ? "conifer needles" : "broadleaf leaves";
    coarse.wood.name = fine.wood.name + " far";
    coarse.foliage.name = fine.foliage.name + " far";
    // The coarse wood drops the twigs the foliage hides and thins to three sides: it strays by at
    // most the thickest limb's radius. The foliage strays by its polygons' gap.
    TreeMeshes meshes;
    meshes.wood = withCoarse(std::move(fine.wood), std::move(coarse.wood), coarse.woodGap);
    meshes.foliage = withCoarse(std::move(fine.foliage), std::move(coarse.foliage), coarse.foliageGap);
    return meshes;
}

MeshRef makeRockMesh(std::uint32_t seed) {
    Random random(seed);
    const Vec3 squash{1.0f, random.range(0.55f, 0.7f), random.range(0.75f, 0.95f)};
    const float lumps = random.range(0.12f, 0.2f);
    Mesh fine;
    Mesh coarse;
    addCluster(fine, Vec3(0.0f), squash, 10, 7, lumps);
    addCluster(coarse, Vec3(0.0f), squash, 6, 4, lumps);
    fine.name = "rock";
    coarse.name = "rock far";
    return withCoarse(std::move(fine), std::move(coarse), polygonGap(1.0f + lumps, 6));
}

MeshRef makeGrassTuftMesh() {
    Mesh tuft;
    tuft.name = "grass tuft";
    // Seven blades leaning out round the root; each blade is one triangle, drawn on both faces.
    for (int i = 0; i < 7; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 7.0f + 0.4f * static_cast<float>(i % 2);
        const Vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
        const Vec3 across{-out.z, 0.0f, out.x};
        const float height = 0.35f + 0.15f * static_cast<float>((i * 3) % 4) / 3.0f;
        const Vec3 root = out * 0.04f;
        const Vec3 tip = out * (0.12f + 0.04f * static_cast<float>(i % 3)) + Vec3(0.0f, height, 0.0f);
        for (float face : {1.0f, -1.0f}) {
            const Vec3 normal = glm::normalize(out * face + Vec3(0.0f, 0.6f, 0.0f));
            const std::uint32_t a = addVertex(tuft, root - across * 0.03f, normal);
            const std::uint32_t b = addVertex(tuft, root + across * 0.03f, normal);
            const std::uint32_t c = addVertex(tuft, tip, normal);
            addTriangle(tuft, a, b, c);
        }
    }
    return std::make_shared<const Mesh>(std::move(tuft));
}

}  // namespace tl

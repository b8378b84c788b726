// Builders of the procedural meshes the assets are made of.
#include "platform/render/mesh_builders.hpp"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// Builds meshes by adding vertices with their normals first and then joining them by index into
// triangles. The sphere and capsule share one generator of latitude rows, and they, the plane and
// the heightfield are joined by the same grid routine. All triangles pass through addTriangle(),
// which picks the winding from the vertex normals, so those must be in place before any joining.
std::uint32_t addVertex(Mesh& mesh, const Vec3& position, const Vec3& normal, const Vec2& uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Winds the triangle to face along its vertex normals, so every builder gets
// the winding right however it walks its grid; slivers at poles are dropped.
void addTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = mesh.vertices[a];
    const Vec3 face = glm::cross(mesh.vertices[b] - pa, mesh.vertices[c] - pa);
    // The cross product's length is twice the area, so this drops triangles with an area below
    // about 5e-7, including the collapsed ones where a whole row meets at a pole.
    if (glm::dot(face, face) < 1e-12f) return;
    const Vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    // Swapping two corners reverses the winding when the face points against the summed normals.
    if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Corners must follow the outline, because the quad is split along the diagonal from a to c.
void addQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(mesh, a, b, c);
    addTriangle(mesh, a, c, d);
}

// Rows of `columns` vertices each, joined into quads.
void joinGrid(Mesh& mesh, std::uint32_t first, int columns, int rowCount) {
    const auto cols = static_cast<std::uint32_t>(columns);
    for (int r = 0; r + 1 < rowCount; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            const std::uint32_t i = first + static_cast<std::uint32_t>(r) * cols + static_cast<std::uint32_t>(c);
            // With first = 0 and 3 columns, r = 0 and c = 1 give the quad 1, 2, 5, 4.
            addQuad(mesh, i, i + 1, i + cols + 1, i + cols);
        }
    }
}

// A sphere walked from the south pole up; rows above the equator move up by
// `stretch`, rows below it down, which makes a capsule of a sphere.
Mesh roundMesh(float radius, int segments, int rowsPerHalf, float stretch, bool splitEquator) {
    Mesh mesh;
    segments = std::max(3, segments);
    rowsPerHalf = std::max(1, rowsPerHalf);
    std::vector<float> latitudes;  // radians from the south pole
    for (int i = 0; i <= rowsPerHalf; ++i) latitudes.push_back(0.5f * kPi * static_cast<float>(i) / rowsPerHalf);
    // A split equator is written twice, once per half, so that the halves can move apart and
    // joinGrid() fills the gap with the straight wall. With 8 rows per half that makes 18 rows
    // instead of 17.
    for (int i = splitEquator ? 0 : 1; i <= rowsPerHalf; ++i) {
        latitudes.push_back(0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / rowsPerHalf);
    }
    const auto rowCount = static_cast<int>(latitudes.size());
    for (int row = 0; row < rowCount; ++row) {
        const float theta = latitudes[static_cast<size_t>(row)];
        // Both rows of a split equator have the same angle, so only the row index can tell the
        // lower from the upper.
        const bool upper = splitEquator ? row > rowsPerHalf : theta > 0.5f * kPi;
        // The first column is repeated at the end, so the texture's u runs on to 1 at the seam
        // instead of jumping back to 0.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * kPi * static_cast<float>(s) / segments;
            const Vec3 normal(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
            Vec3 position = normal * radius;
            // Only the position moves; the normal stays that of the sphere, which is also right
            // for the capsule's wall.
            position.y += upper ? stretch : -stretch;
            const Vec2 uv(static_cast<float>(s) / segments, static_cast<float>(row) / (rowCount - 1));
            addVertex(mesh, position, normal, uv);
        }
    }
    joinGrid(mesh, 0, segments + 1, rowCount);
    return mesh;
}

}  // namespace

Mesh makeBoxMesh(const Vec3& size) {
    Mesh mesh;
    mesh.name = "box";
    const Vec3 half = size * 0.5f;
    const Vec3 faces[] = {axis::right, -axis::right, axis::up, -axis::up, axis::forward, -axis::forward};
    for (const Vec3& n : faces) {
        // Any axis across the face will do for v; the top and bottom faces need forward because up
        // is parallel to their normal.
        const Vec3 v = std::abs(n.y) > 0.5f ? axis::forward : axis::up;
        const Vec3 u = glm::cross(v, n);
        // n, u and v lie on three different axes, so each sum has 1 or -1 in every component, and
        // scaling by half lands on a corner of the box.
        const std::uint32_t first = addVertex(mesh, (n - u - v) * half, n, Vec2(0.0f, 0.0f));
        addVertex(mesh, (n + u - v) * half, n, Vec2(1.0f, 0.0f));
        addVertex(mesh, (n + u + v) * half, n, Vec2(1.0f, 1.0f));
        addVertex(mesh, (n - u + v) * half, n, Vec2(0.0f, 1.0f));
        addQuad(mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

Mesh makeSphereMesh(float radius, int segments, int rings) {
    // Rings are counted per half, so 16 become 8 and 8, while an odd 5 is rounded down to 2 and 2.
    Mesh mesh = roundMesh(radius, segments, std::max(1, rings / 2), 0.0f, false);
    mesh.name = "sphere";
    return mesh;
}

Mesh makeCapsuleMesh(float radius, float height, int segments, int capRings) {
    // Radius 0.5 and height 2 give 0.5: the equator rows sit at y = ±0.5 and the poles at ±1. A
    // height below twice the radius gives 0, leaving a plain sphere.
    const float stretch = std::max(0.0f, height * 0.5f - radius);
    Mesh mesh = roundMesh(radius, segments, capRings, stretch, true);
    mesh.name = "capsule";
    return mesh;
}

Mesh makePlaneMesh(float width, float depth, int divisions) {
    Mesh mesh;
    mesh.name = "plane";
    divisions = std::max(1, divisions);
    // One more vertex than quads along each side, so a single division yields the four corners.
    for (int z = 0; z <= divisions; ++z) {
        for (int x = 0; x <= divisions; ++x) {
            const float u = static_cast<float>(x) / divisions;
            const float v = static_cast<float>(z) / divisions;
            addVertex(mesh, Vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), axis::up, Vec2(u, v));
        }
    }
    joinGrid(mesh, 0, divisions + 1, divisions + 1);
    return mesh;
}

Mesh makeHeightfieldMesh(int columns, int rows, float cellSize, const std::vector<float>& heights) {
    Mesh mesh;
    mesh.name = "heightfield";
    // At least two samples each way, which also keeps the divisors below from being zero.
    columns = std::max(2, columns);
    rows = std::max(2, rows);
    auto height = [&](int x, int z) {
        x = std::clamp(x, 0, columns - 1);
        z = std::clamp(z, 0, rows - 1);
        const size_t i = static_cast<size_t>(z) * static_cast<size_t>(columns) + static_cast<size_t>(x);
        return i < heights.size() ? heights[i] : 0.0f;
    };
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            // Central differences; one-sided at the edges, where the clamp repeats the sample.
            const float dx = (height(x + 1, z) - height(x - 1, z)) / (cellSize * static_cast<float>(std::min(x + 1, columns - 1) - std::max(x - 1, 0)));
            // The divisor counts the cells really spanned: two inside the grid, one at an edge.
            const float dz = (height(x, z + 1) - height(x, z - 1)) / (cellSize * static_cast<float>(std::min(z + 1, rows - 1) - std::max(z - 1, 0)));
            // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz); a slope of 1 along x gives
            // about (-0.71, 0.71, 0).
            const Vec3 normal = glm::normalize(Vec3(-dx, 1.0f, -dz));
            const Vec2 uv(static_cast<float>(x) / (columns - 1), static_cast<float>(z) / (rows - 1));
            addVertex(mesh, Vec3(x * cellSize, height(x, z), z * cellSize), normal, uv);
        }
    }
    // Relies on the loops above adding vertices row by row, with x running fastest.
    joinGrid(mesh, 0, columns, rows);
    return mesh;
}

}  // namespace tl

// Triangle meshes: positions, normals, texture coordinates and indices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.hpp"

namespace tl {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

/// Three indices a triangle. Front faces are wound so that
/// cross(b − a, c − a) points out of the surface, along the vertex normals.
struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    /// A coarser stand-in for far away, or null. `coarseError` is how far, in the
    /// mesh's own units, its surface strays from this one's at most; a renderer
    /// may draw it wherever that distance shows as less than half a pixel.
    std::shared_ptr<const Mesh> coarse;
    float coarseError = 0.0f;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// Smallest box around the vertices; zero for an empty mesh.
    Bounds bounds() const;
    /// Area-weighted normals of the triangles meeting at each vertex.
    void recalculateNormals();
};

/// Meshes are built once and shared by every renderer that draws them.
using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace tl

// Bounds and normals of meshes.
#include "platform/render/mesh.hpp"

namespace tl {

// Derives a mesh's bounding box from its vertices, and its normals from vertices and indices,
// replacing any normals it had. Indices must be below the vertex count, as they are not checked.
Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Bounds b{vertices.front(), vertices.front()};
    for (const Vec3& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3& a = vertices[indices[i]];
        const Vec3& b = vertices[indices[i + 1]];
        const Vec3& c = vertices[indices[i + 2]];
        const Vec3 n = glm::cross(b - a, c - a);  // length is twice the area
        // Summing unnormalised cross products is what gives larger triangles more weight.
        for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        // Vertices without any triangle area point up instead of dividing by zero.
        n = length > 0.0f ? n / length : axis::up;
    }
}

}  // namespace tl

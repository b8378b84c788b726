// Meshes uploaded to GL once and shared by every renderer that draws them.
#pragma once

#include "platform/backend/gl/gl_api.hpp"

#include <memory>
#include <unordered_map>

#include "platform/render/mesh.hpp"

namespace tl {

struct GlMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;  // GL_UNSIGNED_SHORT for meshes of up to 65,536 vertices
    Bounds bounds;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    /// The GL copy of `mesh`, uploaded on first use. Meshes are immutable once
    /// shared, so a mesh is uploaded once for as long as it lives.
    const GlMesh& get(const MeshRef& mesh);
    /// Frees the copies of meshes nobody holds any more.
    void collect();

    /// Attribute slots: 0 position, 1 normal, 2 uv; 3 to 11 are per instance (divisor 1).
    static GlMesh upload(const Mesh& mesh);
    static void release(GlMesh& mesh);

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        GlMesh mesh;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace tl

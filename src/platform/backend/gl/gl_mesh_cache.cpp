// Interleaving and uploading mesh data, and freeing it when the mesh is gone.
#include "platform/backend/gl/gl_mesh_cache.hpp"

#include <vector>

namespace tl {

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) release(entry.mesh);
}

GlMesh GlMeshCache::upload(const Mesh& mesh) {
    GlMesh out;
    out.bounds = mesh.bounds();
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 8);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3& p = mesh.vertices[i];
        const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : axis::up;
        const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &out.vao);
    glBindVertexArray(out.vao);
    glGenBuffers(1, &out.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Slots 3 to 11 take per-instance data; the renderer points them at its instance buffer.
    for (GLuint slot = 3; slot <= 11; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    glGenBuffers(1, &out.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
    // Indices past the vertices would read outside the buffer; such a mesh draws nothing.
    bool indicesValid = true;
    for (std::uint32_t index : mesh.indices) indicesValid = indicesValid && index < mesh.vertices.size();
    const size_t count = indicesValid ? mesh.indices.size() - mesh.indices.size() % 3 : 0;
    if (mesh.vertices.size() <= 65536) {
        // Half the index memory for every mesh a 16-bit index can address, which is nearly all.
        const std::vector<std::uint16_t> shortIndices(mesh.indices.begin(), mesh.indices.begin() + static_cast<long>(count));
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(std::uint16_t)),
                     shortIndices.data(), GL_STATIC_DRAW);
        out.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
    }
    out.indexCount = static_cast<GLsizei>(count);
    glBindVertexArray(0);
    return out;
}

void GlMeshCache::release(GlMesh& mesh) {
    if (mesh.indexBuffer) glDeleteBuffers(1, &mesh.indexBuffer);
    if (mesh.vertexBuffer) glDeleteBuffers(1, &mesh.vertexBuffer);
    if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    mesh = {};
}

const GlMesh& GlMeshCache::get(const MeshRef& mesh) {
    auto it = entries_.find(mesh.get());
    // The same address may belong to a new mesh once the old one died.
    if (it != entries_.end() && it->second.owner.lock() != mesh) {
        release(it->second.mesh);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) it = entries_.emplace(mesh.get(), Entry{mesh, upload(*mesh)}).first;
    return it->second.mesh;
}

void GlMeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second.mesh);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tl

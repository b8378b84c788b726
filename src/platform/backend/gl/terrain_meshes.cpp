// Chunked level-of-detail meshes of heightfields with skirts.
#include "platform/backend/gl/terrain_meshes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/transform.hpp"

namespace tl {

// Cuts heightfields into square chunks and gives each chunk a mesh that gets coarser with distance
// from the eye. select() finds or makes the entry for a heightfield, picks a level per chunk and
// calls build() the first time that level is wanted; later frames reuse it. The mesh pointers it
// hands out refer to these kept entries, so they must not outlive an entry dropped for a new look,
// by collect() or by this destructor. Building and releasing both need the GL context to be
// current.
TerrainMeshes::~TerrainMeshes() {
    for (auto& [key, field] : fields_) release(field);
}

// Clearing the buffer names and the built flags leaves the chunks as if nothing had been made, so
// a second call deletes no weight buffer twice.
void TerrainMeshes::release(Field& field) {
    for (Chunk& chunk : field.chunks) {
        for (GlMesh& mesh : chunk.levels) GlMeshCache::release(mesh);
        for (GLuint& buffer : chunk.weights) {
            if (buffer) glDeleteBuffers(1, &buffer);
            buffer = 0;
        }
        chunk.built = {};
    }
}

GlMesh TerrainMeshes::build(const Heightfield& field, const Field& made, Chunk& chunk, int level) const {
    // Level 0 uses every grid point, level 1 every second, level 2 every fourth.
    const int step = 1 << level;
    const int last = field.resolution() - 1;
    const Vec2 cell = field.cellSize();
    // Skirts hang below the lowest point a coarser neighbour can cut the edge at.
    const float skirt = (field.maxHeight() - field.minHeight()) * 0.25f + std::max(cell.x, cell.y) * 2.0f;
    Mesh mesh;
    std::vector<int> columns;
    // The far edge is added on its own so that neighbouring chunks meet on the same line, and the
    // clamp shortens chunks at the terrain's end. With 32-cell chunks, x0 = 64, last = 80 and step
    // 8, this gives 64, 72, 80, 80 and then 80 again.
    for (int x = chunk.x0; x < chunk.x0 + kChunkCells; x += step) columns.push_back(std::min(x, last));
    columns.push_back(std::min(chunk.x0 + kChunkCells, last));
    std::vector<int> rows;
    for (int z = chunk.z0; z < chunk.z0 + kChunkCells; z += step) rows.push_back(std::min(z, last));
    rows.push_back(std::min(chunk.z0 + kChunkCells, last));
    // The values never decrease, so repeats sit side by side and unique() finds them all; left in,
    // they would make triangles without area.
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const auto cols = static_cast<std::uint32_t>(columns.size());
    const auto rowCount = static_cast<std::uint32_t>(rows.size());

    // Positions are relative to the terrain, while the uvs run from 0 to 1 over all of it, not per
    // chunk. The normal is asked of the field at that point, so it does not depend on the chunk or
    // level.
    const auto vertex = [&](int x, int z, float drop) {
        const float wx = static_cast<float>(x) * cell.x;
        const float wz = static_cast<float>(z) * cell.y;
        mesh.vertices.push_back(Vec3(wx, field.heightAt(x, z) - drop, wz));
        mesh.normals.push_back(field.normal(wx, wz));
        mesh.uvs.emplace_back(static_cast<float>(x) / static_cast<float>(last), static_cast<float>(z) / static_cast<float>(last));
    };
    for (int z : rows) {
        for (int x : columns) vertex(x, z, 0.0f);
    }
    // Grid rows run along +z; this order faces the triangles up.
    for (std::uint32_t r = 0; r + 1 < rowCount; ++r) {
        for (std::uint32_t c = 0; c + 1 < cols; ++c) {
            const std::uint32_t i = r * cols + c;
            mesh.indices.insert(mesh.indices.end(), {i, i + cols + 1, i + 1, i, i + cols, i + cols + 1});
        }
    }
    // The four edges, each walked as a strip of top vertices and their dropped copies.
    std::vector<std::uint32_t> ring;
    // The walk ends on the vertex it began with, so the strip closes without a wrap-around: a 3 by
    // 3 grid gives 0 1 2 5 8 7 6 3 0. The test c-- > 0 lets an unsigned counter reach 0 and stop.
    for (std::uint32_t c = 0; c < cols; ++c) ring.push_back(c);
    for (std::uint32_t r = 1; r < rowCount; ++r) ring.push_back(r * cols + cols - 1);
    for (std::uint32_t c = cols - 1; c-- > 0;) ring.push_back((rowCount - 1) * cols + c);
    for (std::uint32_t r = rowCount - 1; r-- > 0;) ring.push_back(r * cols);
    // Taken before the skirt is appended, this splits surface from skirt: vertex first + k is the
    // dropped copy of ring[k], which both the indices and the weights below rely on.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::uint32_t top : ring) {
        mesh.vertices.push_back(mesh.vertices[top] - Vec3(0.0f, skirt, 0.0f));
        mesh.normals.push_back(mesh.normals[top]);
        mesh.uvs.push_back(mesh.uvs[top]);
    }
    for (size_t k = 0; k + 1 < ring.size(); ++k) {
        const std::uint32_t a = ring[k], b = ring[k + 1];
        const auto da = first + static_cast<std::uint32_t>(k), db = da + 1;
        // Both windings: a skirt is seen from whichever side the crack opens.
        mesh.indices.insert(mesh.indices.end(), {a, b, db, a, db, da, a, db, b, a, da, db});
    }
    GlMesh out = GlMeshCache::upload(mesh);

    // Four bytes a vertex: the layers are worked out once here, not per pixel or per frame.
    std::vector<std::array<std::uint8_t, 4>> weights;
    // The weights travel in a buffer of their own, so they need exactly one entry per mesh vertex,
    // in the same order.
    weights.reserve(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Skirt vertices take their top vertex's weights, so a crack shows the same ground.
        const Vec3 top = i < first ? mesh.vertices[i] : mesh.vertices[ring[i - first]];
        weights.push_back(packGroundWeights(groundWeights(made.look, made.origin + top, mesh.normals[i])));
    }
    GLuint& buffer = chunk.weights[static_cast<size_t>(level)];
    // The vertex array records the weight attribute, so it is bound first; drawing the mesh later
    // brings its weights along.
    glBindVertexArray(out.vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(weights.size() * sizeof(weights[0])), weights.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kWeightSlot);
    // GL_TRUE turns bytes into fractions: 255 reads as 1.0 and 51 as 0.2.
    glVertexAttribPointer(kWeightSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
    glBindVertexArray(0);
    return out;
}

// Appends one mesh per chunk to `out` without clearing it, whether or not the chunk is in view; a
// collider without a heightfield adds nothing.
void TerrainMeshes::select(const TerrainCollider& collider, const Vec3& eye, float detail, const GroundLook& look,
                           std::vector<const GlMesh*>& out) {
    const std::shared_ptr<const Heightfield>& shared = collider.heightfield();
    if (!shared) return;
    const Heightfield& field = *shared;
    const Vec3 origin = collider.transform().position();
    // The key is a bare address, which a new heightfield may get after an old one is freed;
    // comparing the stored weak pointer as well tells the two apart.
    auto it = fields_.find(&field);
    // A terrain that moves keeps its layers where they were laid; a new look lays them again.
    if (it != fields_.end() && (it->second.field.lock() != shared || !(it->second.look == look))) {
        release(it->second);
        fields_.erase(it);
        it = fields_.end();
    }
    if (it == fields_.end()) {
        Field made;
        made.field = shared;
        made.look = look;
        made.origin = origin;
        const int cells = field.resolution() - 1;
        const Vec2 cell = field.cellSize();
        for (int z0 = 0; z0 < cells; z0 += kChunkCells) {
            for (int x0 = 0; x0 < cells; x0 += kChunkCells) {
                Chunk chunk;
                chunk.x0 = x0;
                chunk.z0 = z0;
                // The last chunk may be short, so half its real width is used: of 80 cells, a
                // 32-cell chunk starting at 64 has its middle at 72.
                const float cx = (static_cast<float>(x0) + std::min(kChunkCells, cells - x0) * 0.5f) * cell.x;
                const float cz = (static_cast<float>(z0) + std::min(kChunkCells, cells - z0) * 0.5f) * cell.y;
                chunk.center = Vec3(cx, field.sample(cx, cz), cz);
                made.chunks.push_back(std::move(chunk));
            }
        }
        it = fields_.emplace(&field, std::move(made)).first;
    }

    const Vec2 cell = field.cellSize();
    const float chunkSize = static_cast<float>(kChunkCells) * std::max(cell.x, cell.y);
    for (Chunk& chunk : it->second.chunks) {
        // Detail divides the distance: at 2, a chunk 200 away is judged as if it were 100 away.
        // The floor avoids dividing by zero.
        const float distance = glm::length(origin + chunk.center - eye) / std::max(detail, 1e-3f);
        int level = 0;
        // Each level reaches twice as far as the one before, up to the coarsest. With a chunk size
        // of 32, level 0 serves up to 32, level 1 up to 64 and level 2 up to 128, so a distance of
        // 100 gets level 2 if there are that many.
        for (float reach = chunkSize; level + 1 < kLevels && distance > reach; reach *= 2.0f) ++level;
        if (!chunk.built[static_cast<size_t>(level)]) {
            chunk.levels[static_cast<size_t>(level)] = build(field, it->second, chunk, level);
            chunk.built[static_cast<size_t>(level)] = true;
        }
        out.push_back(&chunk.levels[static_cast<size_t>(level)]);
    }
}

// Entries hold their heightfield weakly, so they do not keep it alive; once its last owner is
// gone, the meshes are freed here. release() comes before erase() because the entry holds the GL
// names it needs.
void TerrainMeshes::collect() {
    for (auto it = fields_.begin(); it != fields_.end();) {
        if (!it->second.field.expired()) {
            ++it;
            continue;
        }
        release(it->second);
        it = fields_.erase(it);
    }
}

}  // namespace tl

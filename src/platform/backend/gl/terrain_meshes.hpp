// Render meshes for terrain colliders: the heightfield cut into chunks, each with coarser
// versions for the distance, so a large terrain costs a screenful of triangles, not all of them.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/gl_mesh_cache.hpp"
#include "platform/math/math.hpp"
#include "platform/render/ground_look.hpp"

namespace tl {

class Heightfield;
class TerrainCollider;

class TerrainMeshes {
public:
    /// Samples per chunk side minus one.
    static constexpr int kChunkCells = 32;
    static constexpr int kLevels = 5;
    /// The vertex attribute slot of the ground layers' weights.
    static constexpr GLuint kWeightSlot = 12;

    TerrainMeshes() = default;
    TerrainMeshes(const TerrainMeshes&) = delete;
    TerrainMeshes& operator=(const TerrainMeshes&) = delete;
    ~TerrainMeshes();

    /// The chunk meshes of `collider`'s heightfield to draw from `eye`, in the
    /// field's frame: draw them translated to the object's position (its rotation
    /// and scale do not apply, as for the collider). `detail` above 1 keeps fine
    /// levels further out, for a zoomed view. Every level halves the one before;
    /// skirts along chunk edges hide the cracks between levels. Each vertex carries
    /// the weights of `look`'s layers in slot 12 (four normalized bytes); a field
    /// whose look changes is built again.
    void select(const TerrainCollider& collider, const Vec3& eye, float detail, const GroundLook& look,
                std::vector<const GlMesh*>& out);
    /// Frees the meshes of heightfields nobody holds any more.
    void collect();

private:
    struct Chunk {
        int x0 = 0;
        int z0 = 0;
        Vec3 center{0.0f};  // in the field's frame
        std::array<GlMesh, kLevels> levels{};
        std::array<bool, kLevels> built{};
        /// The layer weights of each level, bound into its vertex array.
        std::array<GLuint, kLevels> weights{};
    };
    struct Field {
        std::weak_ptr<const Heightfield> field;
        GroundLook look;
        /// Where the field's frame sat in the world when its layers were laid (a shore lies by the water).
        Vec3 origin{0.0f};
        std::vector<Chunk> chunks;
    };
    GlMesh build(const Heightfield& field, const Field& made, Chunk& chunk, int level) const;
    static void release(Field& field);

    std::unordered_map<const Heightfield*, Field> fields_;
};

}  // namespace tl

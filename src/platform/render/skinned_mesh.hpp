// Skinned meshes: one surface whose vertices follow up to four joints each, made when first drawn.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/mesh.hpp"

namespace tl {

/// A surface in its rest pose with, per vertex, a colour and up to four joints and weights
/// (weights sum to 1; unused slots have weight 0). Joint j's matrix in a pose is
/// `jointWorld[j] * inverseBind[j]`, which carries a rest-pose vertex to the posed world.
struct SkinnedMesh {
    static constexpr int kMaxJoints = 32;

    Mesh surface;
    /// The same surface coarser, for far away: triangles over `surface`'s own vertices.
    std::vector<std::uint32_t> farIndices;
    std::vector<Vec4> colors;
    std::vector<std::array<std::uint8_t, 4>> joints;
    std::vector<Vec4> weights;
    std::vector<Mat4> inverseBind;
};

/// A skinned mesh made by `make` on the first `get()`, once, whichever thread asks first; later
/// calls return the same mesh. Headless runs never ask, so they never pay for the meshing.
class SkinnedMeshSource {
public:
    explicit SkinnedMeshSource(std::function<SkinnedMesh()> make) : make_(std::move(make)) {}
    SkinnedMeshSource(const SkinnedMeshSource&) = delete;
    SkinnedMeshSource& operator=(const SkinnedMeshSource&) = delete;

    const SkinnedMesh& get() const;
    bool made() const;

private:
    std::function<SkinnedMesh()> make_;
    mutable std::once_flag once_;
    mutable std::unique_ptr<SkinnedMesh> mesh_;
    mutable std::atomic<bool> made_ = false;
};

/// Shared by every renderer of one kind of creature.
using SkinnedMeshRef = std::shared_ptr<const SkinnedMeshSource>;

/// `boneWorlds[j] * inverseBind[j]` for each joint of `mesh`, in its joint order.
void skinMatrices(const SkinnedMesh& mesh, const std::vector<Mat4>& boneWorlds, std::vector<Mat4>& out);

}  // namespace tl

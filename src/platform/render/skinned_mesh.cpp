// Making a skinned mesh once, and the matrices that pose it.
#include "platform/render/skinned_mesh.hpp"

namespace tl {

const SkinnedMesh& SkinnedMeshSource::get() const {
    std::call_once(once_, [this] {
        mesh_ = std::make_unique<SkinnedMesh>(make_ ? make_() : SkinnedMesh{});
        made_ = true;
    });
    return *mesh_;
}

bool SkinnedMeshSource::made() const { return made_; }

void skinMatrices(const SkinnedMesh& mesh, const std::vector<Mat4>& boneWorlds, std::vector<Mat4>& out) {
    out.resize(mesh.inverseBind.size());
    for (size_t j = 0; j < out.size(); ++j) {
        out[j] = j < boneWorlds.size() ? boneWorlds[j] * mesh.inverseBind[j] : Mat4(1.0f);
    }
}

}  // namespace tl

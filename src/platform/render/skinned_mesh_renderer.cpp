// Bone poses of a skinned renderer, and its bones pointing into a spawned copy.
#include "platform/render/skinned_mesh_renderer.hpp"

#include "platform/scene/clone_map.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

void SkinnedMeshRenderer::boneWorlds(const SkinnedMesh& made, std::vector<Mat4>& out) const {
    out.resize(made.inverseBind.size());
    const Mat4 own = transform().localToWorld();
    for (size_t j = 0; j < out.size(); ++j) {
        const SceneObject* bone = j < bones.size() ? bones[j].get() : nullptr;
        out[j] = bone ? bone->transform().localToWorld() : own * glm::inverse(made.inverseBind[j]);
    }
}

void SkinnedMeshRenderer::remapReferences(const CloneMap& map) {
    for (Handle<SceneObject>& bone : bones) map.remap(bone);
}

}  // namespace tl

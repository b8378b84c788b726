// Draws a skinned mesh posed by the joints it names: one surface for a whole creature.
#pragma once

#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/skinned_mesh.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/handle.hpp"

namespace tl {

class CloneMap;
class SceneObject;

/// Drawn while active and enabled, and both mesh and material are set. `bones[j]` poses the
/// mesh's joint j; the material's "color" tints the vertex colours.
class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer> {
public:
    SkinnedMeshRef mesh;
    MaterialRef material;
    std::vector<Handle<SceneObject>> bones;

    /// World matrix of each bone; a bone that is gone stands at its rest place under this object.
    void boneWorlds(const SkinnedMesh& made, std::vector<Mat4>& out) const;

    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "SkinnedMeshRenderer"; }
};

}  // namespace tl

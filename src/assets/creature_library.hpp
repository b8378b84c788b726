// CreatureLibrary: each creature kind made ready once per engine: joint paths, part meshes, materials and clips.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/creature_description.hpp"
#include "platform/animation/animation_clip.hpp"
#include "platform/render/material.hpp"
#include "platform/render/skinned_mesh.hpp"
#include "platform/scene/engine_system.hpp"

namespace tl {

class GameContext;

/// A kind ready to build, shared by every creature of the kind: joint paths and parents per joint
/// of the description, one skinned surface (meshed when first drawn) and the clips.
struct CreatureKit {
    CreatureDescription description;
    /// Path of each joint below the root ("body/neck/head").
    std::vector<std::string> jointPaths;
    /// Index of each joint's parent joint; -1 hangs it on the root.
    std::vector<int> parents;
    SkinnedMeshRef skin;
    MaterialRef material;
    std::vector<AnimationClipRef> clips;

    /// Index of the joint named `name`, or -1.
    int jointIndex(std::string_view name) const;
};

/// `context().service<CreatureLibrary>()`.
class CreatureLibrary : public GameService {
public:
    explicit CreatureLibrary(GameContext& context) : context_(context) {}

    /// The kit of `kind`, made on first use; null (and one log line) for an unknown kind.
    const CreatureKit* kit(std::string_view kind);

private:
    std::unique_ptr<CreatureKit> prepare(CreatureDescription description);

    GameContext& context_;
    std::vector<std::unique_ptr<CreatureKit>> kits_;
};

}  // namespace tl

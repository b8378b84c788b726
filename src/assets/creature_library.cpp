// CreatureLibrary: turns descriptions into shared meshes, materials and clips.
#include "assets/creature_library.hpp"

#include "assets/creature_kinds.hpp"
#include "assets/creature_mesh.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

namespace {

/// Keys of one clip by joint path; a joint shifted by any key gets position keys at all of its keys.
AnimationClipRef makeClip(const CreatureKit& kit, const CreatureClip& description, GameContext& context) {
    auto clip = std::make_shared<AnimationClip>(description.name, description.length, description.wrap);
    // Shifts are gathered in a pass of their own because a joint's only shift may come late. With
    // keys at 0, 0.5 and 1 and a shift at 0.5 alone, the keys at 0 and 1 must still write the rest
    // pivot.
    std::vector<bool> shifted(kit.description.joints.size(), false);
    for (const CreatureKey& key : description.keys) {
        const int j = kit.jointIndex(key.joint);
        if (j >= 0 && glm::dot(key.shift, key.shift) > 0.0f) shifted[static_cast<size_t>(j)] = true;
    }
    for (const CreatureKey& key : description.keys) {
        const int j = kit.jointIndex(key.joint);
        if (j < 0) {
            // The log key holds kind and joint but not the clip, so a joint missing from several
            // clips is reported once, with the first clip's name.
            context.log().once("creature-joint:" + kit.description.kind + ":" + key.joint, LogLevel::error,
                               "creature \"" + kit.description.kind + "\": clip \"" + description.name +
                                   "\" keys a joint \"" + key.joint + "\" it does not have");
            continue;
        }
        const auto index = static_cast<size_t>(j);
        const std::string& path = kit.jointPaths[index];
        clip->addRotationKey(path, key.time, euler(key.turn));
        // Position keys hold the whole local position, not the offset: pivot (0, 0.5, 0) with
        // shift (0, 0.1, 0) is keyed as (0, 0.6, 0).
        if (shifted[index]) clip->addPositionKey(path, key.time, kit.description.joints[index].pivot + key.shift);
    }
    // Set after the keys are in, so the described length stands wherever the last key lies.
    clip->length = description.length;
    return clip;
}

}  // namespace

int CreatureKit::jointIndex(std::string_view name) const {
    // If two joints share a name, the first one wins.
    for (size_t i = 0; i < description.joints.size(); ++i) {
        if (description.joints[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const CreatureKit* CreatureLibrary::kit(std::string_view kind) {
    for (const auto& made : kits_) {
        // Kits are found by the description's own kind, so it must equal the name the kind is
        // registered under; otherwise each request would prepare another kit.
        if (made->description.kind == kind) return made.get();
    }
    std::optional<CreatureDescription> description = describeCreature(kind);
    if (!description) {
        context_.log().once("creature-kind:" + std::string(kind), LogLevel::error,
                            "no creature kind \"" + std::string(kind) + "\" (see src/assets/creature_kind_list.inc)");
        return nullptr;
    }
    // Each kit sits behind its own unique_ptr, so pointers handed out earlier stay valid when the
    // vector grows.
    kits_.push_back(prepare(std::move(*description)));
    return kits_.back().get();
}

std::unique_ptr<CreatureKit> CreatureLibrary::prepare(CreatureDescription description) {
    auto kit = std::make_unique<CreatureKit>();
    // Must come first: jointIndex searches the kit's own description.
    kit->description = std::move(description);
    const ShaderRef shader = context_.service<ShaderLibrary>().find("Standard");
    for (const CreatureJoint& joint : kit->description.joints) {
        std::string path = joint.name;
        int parent = joint.parent.empty() ? -1 : kit->jointIndex(joint.parent);
        // jointPaths holds only the joints already handled, so an index at or past its size means
        // the joint itself or a later one. Joint 1 naming joint 2 finds size 1 and goes to the
        // root. This keeps every parent index below its child's, which buildBody relies on.
        if (parent >= static_cast<int>(kit->jointPaths.size())) parent = -1;
        if (parent < 0 && !joint.parent.empty()) {
            context_.log().error("creature \"" + kit->description.kind + "\": joint \"" + joint.name +
                                 "\" names a parent \"" + joint.parent + "\" not listed before it; it hangs on the root");
        }
        if (parent >= 0) path = kit->jointPaths[static_cast<size_t>(parent)] + "/" + joint.name;
        kit->jointPaths.push_back(std::move(path));
        kit->parents.push_back(parent);
    }
    // Meshed on the first draw, never in a headless run; the description is copied so the
    // meshing owes nothing to the kit's lifetime.
    kit->skin = std::make_shared<const SkinnedMeshSource>(
        [description = kit->description] { return meshCreature(description); });
    kit->material = std::make_shared<Material>(shader, kit->description.kind);
    kit->material->setColor("color", Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Fur and feathers: a broad, dull highlight.
    kit->material->setFloat("smoothness", 0.15f);
    // Clips come after the loop over the joints because makeClip looks up their finished paths.
    for (const CreatureClip& clip : kit->description.clips) kit->clips.push_back(makeClip(*kit, clip, context_));
    return kit;
}

}  // namespace tl

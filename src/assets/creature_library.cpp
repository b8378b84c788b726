// CreatureLibrary: turns descriptions into shared meshes, materials and clips.
#include "assets/creature_library.hpp"

#include <glm/gtx/quaternion.hpp>

#include "assets/creature_kinds.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

namespace {

// Prepares a creature kind on its first request and hands out the same kit afterwards. A request
// scans the finished kits, and on a miss fetches the description, builds the per-joint data and
// then the clips. Clips come last because they are keyed by the joint paths that the joint loop
// fills in. Each kit sits behind its own unique_ptr, so pointers already handed out stay valid
// when the list grows.
constexpr int kRoundSegments = 10;
constexpr int kRoundRings = 5;

/// The part of a joint: a primitive along the pivot-to-tip line.
Mesh partMesh(const CreatureJoint& joint) {
    const float length = glm::length(joint.tip);
    // A zero tip has no direction, so up stands in and the division by zero is avoided; the bear's
    // hump is such a sphere, centred on its pivot.
    const Vec3 along = length > kEpsilon ? joint.tip / length : axis::up;
    Mesh mesh;
    switch (joint.shape) {
        case PartShape::box:
            mesh = makeBoxMesh({joint.radius * 2.0f, std::max(length, kEpsilon), joint.radius * 2.0f});
            break;
        case PartShape::sphere:
            mesh = makeSphereMesh(joint.radius, kRoundSegments, kRoundRings);
            break;
        case PartShape::capsule:
            // The length is raised to at least the diameter: the boar's snout, 0.1 long with
            // radius 0.08, asks for 0.16. The ring count is integer arithmetic, 5 / 2 + 1 = 3.
            mesh = makeCapsuleMesh(joint.radius, std::max(length, joint.radius * 2.0f), kRoundSegments, kRoundRings / 2 + 1);
            break;
    }
    // Primitives are built along y and centred; lay them from the pivot to the tip.
    const Quat turn = glm::rotation(axis::up, along);
    const Vec3 middle = joint.tip * 0.5f;
    // Turn first, while the part is still centred on the origin, then move it; a boar leg with tip
    // y -0.42 is centred at -0.21 and so reaches from 0 to -0.42. Normals are directions and only
    // turn.
    for (Vec3& v : mesh.vertices) v = turn * v + middle;
    for (Vec3& n : mesh.normals) n = turn * n;
    mesh.name = joint.name;
    return mesh;
}

/// Keys of one clip by joint path; a joint shifted by any key gets position keys at all of its keys.
AnimationClipRef makeClip(const CreatureKit& kit, const CreatureClip& description, GameContext& context) {
    auto clip = std::make_shared<AnimationClip>(description.name, description.length, description.wrap);
    // Needs its own pass before any key is added, because a later key may be the one that shifts.
    // The boar's walk lifts the body only at 0.4 s, yet the body needs position keys at 0 and 0.8
    // s too, to come back to rest.
    std::vector<bool> shifted(kit.description.joints.size(), false);
    for (const CreatureKey& key : description.keys) {
        const int j = kit.jointIndex(key.joint);
        if (j >= 0 && glm::dot(key.shift, key.shift) > 0.0f) shifted[static_cast<size_t>(j)] = true;
    }
    for (const CreatureKey& key : description.keys) {
        const int j = kit.jointIndex(key.joint);
        if (j < 0) {
            // The log key leaves out the clip name, so several clips keying the same missing joint
            // share one entry.
            context.log().once("creature-joint:" + kit.description.kind + ":" + key.joint, LogLevel::error,
                               "creature \"" + kit.description.kind + "\": clip \"" + description.name +
                                   "\" keys a joint \"" + key.joint + "\" it does not have");
            continue;
        }
        const auto index = static_cast<size_t>(j);
        const std::string& path = kit.jointPaths[index];
        clip->addRotationKey(path, key.time, euler(key.turn));
        // Position keys hold the full local position, not the offset: pivot height 0.62 with a
        // shift of 0.03 is keyed as 0.65.
        if (shifted[index]) clip->addPositionKey(path, key.time, kit.description.joints[index].pivot + key.shift);
    }
    // Set again once the keys are in, so that the described length is the one that stands.
    clip->length = description.length;
    return clip;
}

}  // namespace

// Linear search in which the first match wins, so a second joint of the same name can't be reached
// by name.
int CreatureKit::jointIndex(std::string_view name) const {
    for (size_t i = 0; i < description.joints.size(); ++i) {
        if (description.joints[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const CreatureKit* CreatureLibrary::kit(std::string_view kind) {
    // Compares the kind written inside the description, so that must equal its name in the kind
    // list; otherwise each request would miss here and add another kit.
    for (const auto& made : kits_) {
        if (made->description.kind == kind) return made.get();
    }
    std::optional<CreatureDescription> description = describeCreature(kind);
    if (!description) {
        context_.log().once("creature-kind:" + std::string(kind), LogLevel::error,
                            "no creature kind \"" + std::string(kind) + "\" (see src/assets/creature_kind_list.inc)");
        return nullptr;
    }
    kits_.push_back(prepare(std::move(*description)));
    return kits_.back().get();
}

std::unique_ptr<CreatureKit> CreatureLibrary::prepare(CreatureDescription description) {
    auto kit = std::make_unique<CreatureKit>();
    kit->description = std::move(description);
    const ShaderRef shader = context_.service<ShaderLibrary>().find("Standard");
    for (const CreatureJoint& joint : kit->description.joints) {
        std::string path = joint.name;
        int parent = joint.parent.empty() ? -1 : kit->jointIndex(joint.parent);
        // jointPaths has one entry per joint already handled, so its size is the current joint's
        // index. A parent at or beyond it, the joint itself included, has no path yet and is
        // treated as missing.
        if (parent >= static_cast<int>(kit->jointPaths.size())) parent = -1;
        if (parent < 0 && !joint.parent.empty()) {
            context_.log().error("creature \"" + kit->description.kind + "\": joint \"" + joint.name +
                                 "\" names a parent \"" + joint.parent + "\" not listed before it; it hangs on the root");
        }
        if (parent >= 0) path = kit->jointPaths[static_cast<size_t>(parent)] + "/" + joint.name;
        kit->jointPaths.push_back(std::move(path));
        kit->parents.push_back(parent);
        kit->meshes.push_back(std::make_shared<const Mesh>(partMesh(joint)));
        auto material = std::make_shared<Material>(shader, kit->description.kind + "/" + joint.name);
        material->setColor("color", joint.color);
        kit->materials.push_back(std::move(material));
    }
    for (const CreatureClip& clip : kit->description.clips) kit->clips.push_back(makeClip(*kit, clip, context_));
    return kit;
}

}  // namespace tl

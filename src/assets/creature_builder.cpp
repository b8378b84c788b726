// Builds creatures from the kits of the creature library.
#include "assets/creature_builder.hpp"

#include "assets/creature_library.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/damage_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {

namespace {

/// The joints below `root` and the surface they pose, in the description's order.
std::vector<SceneObject*> buildBody(Scene& scene, const CreatureKit& kit, SceneObject& root) {
    const CreatureDescription& d = kit.description;
    std::vector<SceneObject*> joints;
    joints.reserve(d.joints.size());
    for (size_t i = 0; i < d.joints.size(); ++i) {
        // The parent's object is read straight from joints, so it must already stand there: the
        // kit's parents hold either -1 or an index below i. With parents -1, 0, 1 the second joint
        // hangs under the first and the third under the second.
        const int p = kit.parents[i];
        SceneObject& above = p < 0 ? root : *joints[static_cast<size_t>(p)];
        SceneObject& joint = scene.createObject(d.joints[i].name, &above.transform());
        joint.setLayer(root.layer());
        // Pivots are relative to the parent's pivot, so unturned joints add up to the same rest
        // places that the mesh's inverse bind matrices undo. Placing a joint differently here
        // would distort the surface at rest.
        joint.transform().setLocalPosition(d.joints[i].pivot);
        joints.push_back(&joint);
    }
    auto& skin = root.addComponent<SkinnedMeshRenderer>();
    skin.mesh = kit.skin;
    skin.material = kit.material;
    // Bone i must be joint i of the description, because the mesh's joint numbers and inverse bind
    // matrices count in that order.
    for (SceneObject* joint : joints) skin.bones.emplace_back(joint);
    return joints;
}

ClipPlayer& addClips(const CreatureKit& kit, SceneObject& root) {
    auto& clips = root.addComponent<ClipPlayer>();
    for (const AnimationClipRef& clip : kit.clips) clips.addClip(clip);
    if (!kit.description.defaultClip.empty()) clips.setDefaultClip(kit.description.defaultClip);
    return clips;
}

/// A leg hangs from its pivot: its part points mostly down.
bool hangsDown(const CreatureJoint& joint) { return joint.tip.y < -0.7f * glm::length(joint.tip); }

Creature build(Scene& scene, std::string_view kind, const std::string& name, const Vec3& position, float yawDegrees,
               Transform* parent, bool damageZones) {
    const CreatureKit* kit = scene.context().service<CreatureLibrary>().kit(kind);
    // The empty result tests false, and nothing has been added to the scene yet.
    if (!kit) return {};
    const CreatureDescription& d = kit->description;

    Creature made;
    made.root = &scene.createObject(name, parent);
    SceneObject& root = *made.root;
    root.transform().setPositionAndRotation(position, euler(0.0f, yawDegrees, 0.0f));
    root.addComponent<AudioSource>();
    const std::vector<SceneObject*> joints = buildBody(scene, *kit, root);

    for (const CreatureHitZone& zone : d.hitZones) {
        // The index fits joints because both follow the description's order. A zone whose joint is
        // not found goes on the root, and its center then counts from the root's origin.
        const int j = kit->jointIndex(zone.joint);
        SceneObject& holder = j < 0 ? root : *joints[static_cast<size_t>(j)];
        SceneObject& zoneObject = scene.createObject(name, &holder.transform());
        zoneObject.setLayer(root.layer());
        zoneObject.transform().setLocalPosition(zone.center);
        zoneObject.addComponent<BoxCollider>().size = zone.size;
        AS_BulletHiter* hitZone = nullptr;
        if (damageZones) {
            // The zone's kind plays no part here, and made.head and made.body stay null.
            hitZone = &zoneObject.addComponent<DamageZone>();
        } else if (zone.kind == HitZoneKind::head) {
            // With several zones of one kind each gets its component, but made keeps only the
            // last.
            hitZone = made.head = &zoneObject.addComponent<Hit_Head>();
        } else {
            hitZone = made.body = &zoneObject.addComponent<Hit_Body>();
        }
        // Damage and the pose copy of a dead body start from the animal, not from the part that was hit.
        hitZone->RootObject = &root;
    }

    made.clips = &addClips(*kit, root);
    return made;
}

}  // namespace

Creature buildCreature(Scene& scene, std::string_view kind, const std::string& name, const Vec3& position,
                       float yawDegrees, Transform* parent) {
    return build(scene, kind, name, position, yawDegrees, parent, false);
}

Creature buildDamageableCreature(Scene& scene, std::string_view kind, const std::string& name, const Vec3& position,
                                 float yawDegrees) {
    return build(scene, kind, name, position, yawDegrees, nullptr, true);
}

SceneObject* buildDeadBody(Scene& scene, std::string_view kind, const std::string& name, float mass) {
    const CreatureKit* kit = scene.context().service<CreatureLibrary>().kit(kind);
    // A kind without joints is turned away too, since the rigid body goes on the first joint.
    if (!kit || kit->description.joints.empty()) return nullptr;
    const CreatureDescription& d = kit->description;

    SceneObject& top = scene.createObject(name);
    const std::vector<SceneObject*> joints = buildBody(scene, *kit, top);
    // One body for the whole animal: its parts hang stiffly in the pose it died in, which
    // stays deterministic and still reads as the animal dropping and rolling over.
    auto& body = joints.front()->addComponent<RigidBody>();
    body.mass = mass;
    body.angularDrag = 0.5f;
    body.spinsOnContact = true;
    const float bulk = d.joints.front().radius;
    // The first joint is exempt from the test below, so the rigid body has at least one collider.
    // With a first radius of 0.2, parts thinner than 0.05 get none. A tip of (0, -0.4, 0.1) is
    // about 0.41 long, and -0.4 lies below -0.29, so it counts as a leg.
    for (size_t i = 0; i < d.joints.size(); ++i) {
        const CreatureJoint& joint = d.joints[i];
        // Without their legs under them the parts tip over instead of standing on four posts.
        if (i > 0 && (hangsDown(joint) || joint.radius < bulk * 0.25f)) continue;
        auto& box = joints[i]->addComponent<BoxCollider>();
        // The box is centred on the part's middle and reaches one radius past it on every side. A
        // tip of (0, 0, 0.8) with radius 0.2 gives center (0, 0, 0.4) and size (0.4, 0.4, 1.2).
        box.center = joint.tip * 0.5f;
        box.size = glm::abs(joint.tip) + Vec3(joint.radius * 2.0f);
    }
    top.setActive(false);
    return &top;
}

const std::string& deadBodyRootBone(Scene& scene, std::string_view kind) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    const CreatureKit* kit = scene.context().service<CreatureLibrary>().kit(kind);
    if (!kit || kit->description.joints.empty()) return none;
    // Refers into the library's kit, so it holds as long as the library does; it names the joint
    // that buildDeadBody gives the rigid body.
    return kit->description.joints.front().name;
}

SceneObject* buildCreatureFigure(Scene& scene, std::string_view kind, const std::string& name, Transform* parent) {
    const CreatureKit* kit = scene.context().service<CreatureLibrary>().kit(kind);
    if (!kit) return nullptr;
    SceneObject& root = scene.createObject(name, parent);
    buildBody(scene, *kit, root);
    addClips(*kit, root);
    return &root;
}

}  // namespace tl

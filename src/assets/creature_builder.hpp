// Builds a creature of a registered kind as scene objects: root with clip player and audio source, jointed parts, hit zones.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/math.hpp"

namespace tl {

class ClipPlayer;
class Hit_Body;
class Hit_Head;
class Scene;
class SceneObject;
class Transform;

/// What buildCreature made; the pointers are for the scene builder that asked.
struct Creature {
    /// Named as asked, at the asked place: carries the ClipPlayer (every clip of the
    /// kind, the default one playing from the start) and an AudioSource. A behaviour
    /// goes on it, with `myTransform` / `Myself` pointing at it.
    SceneObject* root = nullptr;
    ClipPlayer* clips = nullptr;
    /// The zones, each on a child object named like the root, so that the zone-flag
    /// names and the shared body-hit name equal the root's name; each names the root as
    /// its `RootObject`. Null when the kind has none.
    Hit_Head* head = nullptr;
    Hit_Body* body = nullptr;

    explicit operator bool() const { return root != nullptr; }
};

/// Builds a `kind` ("stag", …) named `name` standing at `position`, turned `yawDegrees`
/// about the vertical from facing +z. Joints are child objects named as the kind's
/// description names them ("body", "body/neck/head" …); the root draws the kind's one
/// skinned surface, posed by them.
/// An unknown kind builds nothing and logs one line naming it.
Creature buildCreature(Scene& scene, std::string_view kind, const std::string& name, const Vec3& position,
                       float yawDegrees = 0.0f, Transform* parent = nullptr);

/// The same creature with a `DamageZone` where the hunted kind has its head and body
/// zones, for a target that carries a `Status` on its root.
Creature buildDamageableCreature(Scene& scene, std::string_view kind, const std::string& name, const Vec3& position,
                                 float yawDegrees = 0.0f);

/// An inactive dead-body template of `kind` named `name`: the joints as the living
/// creature names them, drawn alike, the first joint (the torso) carrying one rigid body
/// of `mass` and every part but the legs a box collider on it. Null for an unknown kind.
SceneObject* buildDeadBody(Scene& scene, std::string_view kind, const std::string& name, float mass);
/// The joint of `kind` that carries its dead body's rigid body ("body"); "" when unknown.
const std::string& deadBodyRootBone(Scene& scene, std::string_view kind);

/// A display model of `kind` under `parent`: the same jointed, skinned body playing its default
/// clip, named `name`, with no hit zones and no sound, for screens that only show the animal.
/// Null (and one log line) for an unknown kind.
SceneObject* buildCreatureFigure(Scene& scene, std::string_view kind, const std::string& name, Transform* parent);

}  // namespace tl

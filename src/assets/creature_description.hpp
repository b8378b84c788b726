// What a creature kind is made of: jointed parts with a plain look, head and body hit zones, and keyframed clips.
#pragma once

#include <string>
#include <vector>

#include "platform/animation/animation_clip.hpp"
#include "platform/gui/color.hpp"
#include "platform/math/math.hpp"

namespace tl {

/// How a part fills the line from its start to its end. A capsule (rounded at both ends, its
/// radius running from `radius` to `tipRadius`) and a cone (the same, narrowing to a point)
/// end where the line ends; an ellipsoid and a box are centred on the line's middle; a sphere
/// of `radius` sits at the middle too.
enum class PartShape { box, sphere, capsule, ellipsoid, cone };

/// Not set: a part without a colour of its own underneath.
constexpr Color kNoUnderside{0.0f, 0.0f, 0.0f, 0.0f};

/// One joint and the part drawn on it. A joint pivots at `pivot` (relative to its
/// parent's pivot) and its part runs from the pivot to `tip` in the joint's own frame.
struct CreatureJoint {
    std::string name;
    /// Name of the parent joint; empty hangs it on the creature's root.
    std::string parent;
    Vec3 pivot{0.0f};
    /// End of the part; its length is |tip|.
    Vec3 tip{0.0f, 0.0f, 1.0f};
    /// Half the thickness across the part (a sphere's radius).
    float radius = 0.1f;
    PartShape shape = PartShape::capsule;
    Color color{0.5f, 0.4f, 0.3f, 1.0f};
    /// Radius at the tip of a capsule or cone; negative: `radius` all along.
    float tipRadius = -1.0f;
    /// Colour of the part's underside (a pale belly, a dark chest); alpha 0: none.
    Color under = kNoUnderside;
};

/// A shape added to a joint's part for the look alone (ears, a snout, a mane, tines, a bill):
/// it moves with its joint and joins the body's one smooth surface, but makes no scene object.
struct CreatureShape {
    std::string joint;
    PartShape shape = PartShape::ellipsoid;
    /// Start and end of the shape, in the joint's frame.
    Vec3 from{0.0f};
    Vec3 to{0.0f, 0.0f, 0.1f};
    float radius = 0.05f;
    float tipRadius = -1.0f;
    Color color{0.5f, 0.4f, 0.3f, 1.0f};
    Color under = kNoUnderside;
    /// Thickness across the line along the joint's up (y) axis, as a share of the width: 1 round,
    /// less flat (a wing, an ear).
    float flat = 1.0f;
};

enum class HitZoneKind { head, body };

/// A box collider carrying `Hit_Head` or `Hit_Body`, on a child of `joint` named
/// as the creature (so the hit names match the creature's key object).
struct CreatureHitZone {
    HitZoneKind kind = HitZoneKind::body;
    std::string joint;
    Vec3 center{0.0f};
    Vec3 size{1.0f};
};

/// A pose of one joint at one time: its turn (Euler degrees from rest) and its shift
/// from its rest pivot. A joint gets position keys only when one of its keys shifts it.
struct CreatureKey {
    float time = 0.0f;
    std::string joint;
    Vec3 turn{0.0f};
    Vec3 shift{0.0f};
};

struct CreatureClip {
    std::string name;
    float length = 1.0f;
    WrapMode wrap = WrapMode::loop;
    std::vector<CreatureKey> keys;
};

struct CreatureDescription {
    /// The kind's name as builders ask for it: "stag", "wolf" …
    std::string kind;
    std::vector<CreatureJoint> joints;  // parents before children
    std::vector<CreatureHitZone> hitZones;
    std::vector<CreatureClip> clips;
    /// Plays when the creature starts; empty: the first clip.
    std::string defaultClip;
    /// Extra shapes of the surface, beyond one part per joint.
    std::vector<CreatureShape> shapes;
    /// How far apart two parts still melt into each other, in metres.
    float blend = 0.06f;
    /// Triangles of the simplified surface.
    int triangles = 2400;
};

}  // namespace tl

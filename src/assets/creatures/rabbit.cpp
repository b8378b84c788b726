// The rabbit: a small hopper with long ears; nibbling, sitting up, running in hops and rolling over dead.
#include "assets/creature_description.hpp"

namespace tl {

namespace {

// Builds the rabbit's joints, hit zones and four clips. The local pose function writes one key per
// moving joint at a given time, and each clip is a run of such calls in rising time order. The
// looping clips finish on the pose they start with, so they wrap without a jump, while the death
// clip plays once and ends lying down.
constexpr Color kFur{0.62f, 0.55f, 0.45f, 1.0f};
constexpr Color kBelly{0.85f, 0.8f, 0.72f, 1.0f};
constexpr Color kEar{0.7f, 0.55f, 0.5f, 1.0f};

/// Every clip keys the same joints, so whichever plays next starts from a pose of its own.
void pose(CreatureClip& clip, float time, Vec3 body, Vec3 head, float ears, float front, float hind,
          Vec3 bodyShift = Vec3(0.0f)) {
    // Only the body carries a shift; the other joints hang from it, directly or through the head,
    // and move along.
    clip.keys.push_back({time, "body", body, bodyShift});
    clip.keys.push_back({time, "head", head, {}});
    // Both ears share one pitch, with a fixed roll of 8 degrees to either side keeping them
    // spread.
    clip.keys.push_back({time, "earL", {ears, 0.0f, -8.0f}, {}});
    clip.keys.push_back({time, "earR", {ears, 0.0f, 8.0f}, {}});
    // One angle serves both fore legs and one both hind legs, so the legs move in pairs rather
    // than in a diagonal gait.
    clip.keys.push_back({time, "legFL", {front, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legFR", {front, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBL", {hind, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBR", {hind, 0.0f, 0.0f}, {}});
}

}  // namespace

CreatureDescription describe_rabbit() {
    CreatureDescription d;
    d.kind = "rabbit";
    d.defaultClip = "idle1";
    d.joints = {
        {"body", "", {0.0f, 0.22f, -0.18f}, {0.0f, 0.04f, 0.36f}, 0.13f, PartShape::capsule, kFur},
        {"head", "body", {0.0f, 0.1f, 0.36f}, {0.0f, 0.0f, 0.14f}, 0.08f, PartShape::sphere, kFur},
        {"earL", "head", {-0.03f, 0.06f, 0.0f}, {0.0f, 0.18f, -0.03f}, 0.025f, PartShape::capsule, kEar},
        {"earR", "head", {0.03f, 0.06f, 0.0f}, {0.0f, 0.18f, -0.03f}, 0.025f, PartShape::capsule, kEar},
        {"tail", "body", {0.0f, 0.05f, -0.05f}, {0.0f, 0.0f, -0.05f}, 0.045f, PartShape::sphere, kBelly},
        {"legFL", "body", {-0.06f, -0.06f, 0.3f}, {0.0f, -0.16f, 0.0f}, 0.025f, PartShape::capsule, kFur},
        {"legFR", "body", {0.06f, -0.06f, 0.3f}, {0.0f, -0.16f, 0.0f}, 0.025f, PartShape::capsule, kFur},
        {"legBL", "body", {-0.08f, -0.06f, 0.04f}, {0.0f, -0.14f, 0.08f}, 0.04f, PartShape::capsule, kFur},
        {"legBR", "body", {0.08f, -0.06f, 0.04f}, {0.0f, -0.14f, 0.08f}, 0.04f, PartShape::capsule, kFur},
    };
    // Apart from each other, so a shot at the head centre meets the head zone only.
    d.hitZones = {
        {HitZoneKind::head, "head", {0.0f, 0.0f, 0.08f}, {0.16f, 0.16f, 0.18f}},
        {HitZoneKind::body, "body", {0.0f, 0.02f, 0.12f}, {0.3f, 0.3f, 0.4f}},
    };

    CreatureClip nibble{"idle1", 2.0f, WrapMode::loop, {}};
    pose(nibble, 0.0f, {}, {15.0f, 0.0f, 0.0f}, -10.0f, 0.0f, 0.0f);
    pose(nibble, 0.6f, {}, {30.0f, 0.0f, 0.0f}, -20.0f, 0.0f, 0.0f);
    pose(nibble, 1.2f, {}, {30.0f, 10.0f, 0.0f}, -20.0f, 0.0f, 0.0f);
    pose(nibble, 2.0f, {}, {15.0f, 0.0f, 0.0f}, -10.0f, 0.0f, 0.0f);

    CreatureClip sitUp{"idle2", 2.5f, WrapMode::loop, {}};
    pose(sitUp, 0.0f, {}, {}, 0.0f, 0.0f, 0.0f);
    // The head's 25 degrees work against the body's -35, leaving it tipped back only about 10
    // while the chest rises.
    pose(sitUp, 0.8f, {-35.0f, 0.0f, 0.0f}, {25.0f, 0.0f, 0.0f}, 10.0f, 30.0f, 20.0f, {0.0f, 0.06f, 0.0f});
    pose(sitUp, 1.7f, {-35.0f, 0.0f, 0.0f}, {25.0f, -20.0f, 0.0f}, 10.0f, 30.0f, 20.0f, {0.0f, 0.06f, 0.0f});
    pose(sitUp, 2.5f, {}, {}, 0.0f, 0.0f, 0.0f);

    // A hop: push off with the hind legs, fly, land on the fore legs.
    CreatureClip hop{"run", 0.45f, WrapMode::loop, {}};
    pose(hop, 0.0f, {}, {}, -30.0f, 20.0f, -20.0f);
    // Top of the hop: the body is 0.12 up with its front raised, and the hind legs have swung from
    // -20 to 45.
    pose(hop, 0.15f, {-12.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, -40.0f, -35.0f, 45.0f, {0.0f, 0.12f, 0.0f});
    // Coming down: the shift has halved to 0.06 and the pitch has turned from -12 to 10, so the
    // front drops first.
    pose(hop, 0.3f, {10.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, -35.0f, -20.0f, 30.0f, {0.0f, 0.06f, 0.0f});
    pose(hop, 0.45f, {}, {}, -30.0f, 20.0f, -20.0f);

    CreatureClip fall{"death", 0.8f, WrapMode::once, {}};
    pose(fall, 0.0f, {}, {}, 0.0f, 0.0f, 0.0f);
    pose(fall, 0.3f, {0.0f, 0.0f, 45.0f}, {10.0f, 0.0f, 0.0f}, -30.0f, 20.0f, -15.0f, {0.0f, -0.04f, 0.0f});
    // From a height of 0.22 the shift leaves the body at 0.14, close to its 0.13 radius, so it
    // lies on its side at ground level.
    pose(fall, 0.8f, {0.0f, 0.0f, 88.0f}, {20.0f, 0.0f, 15.0f}, -60.0f, 35.0f, -30.0f, {0.0f, -0.08f, 0.0f});

    d.clips = {nibble, sitUp, hop, fall};
    return d;
}

}  // namespace tl

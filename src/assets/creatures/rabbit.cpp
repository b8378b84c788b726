// The rabbit: a small hopper with long ears; nibbling, sitting up, running in hops and rolling over dead.
#include "assets/creature_description.hpp"

namespace tl {

namespace {

constexpr Color kFur{0.62f, 0.55f, 0.45f, 1.0f};
constexpr Color kBelly{0.85f, 0.8f, 0.72f, 1.0f};
constexpr Color kEar{0.7f, 0.55f, 0.5f, 1.0f};
constexpr Color kTail{0.96f, 0.95f, 0.92f, 1.0f};
constexpr Color kEye{0.12f, 0.08f, 0.06f, 1.0f};

using enum PartShape;

/// Every clip keys the same joints, so whichever plays next starts from a pose of its own.
void pose(CreatureClip& clip, float time, Vec3 body, Vec3 head, float ears, float front, float hind,
          Vec3 bodyShift = Vec3(0.0f)) {
    clip.keys.push_back({time, "body", body, bodyShift});
    clip.keys.push_back({time, "head", head, {}});
    clip.keys.push_back({time, "earL", {ears, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "earR", {ears, 0.0f, 0.0f}, {}});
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
        {"body", "", {0.0f, 0.22f, -0.18f}, {0.0f, 0.06f, 0.36f}, 0.12f, ellipsoid, kFur, -1.0f, kBelly},
        {"head", "body", {0.0f, 0.1f, 0.36f}, {0.0f, -0.02f, 0.13f}, 0.072f, ellipsoid, kFur},
        {"earL", "head", {-0.03f, 0.06f, 0.0f}, {-0.06f, 0.19f, -0.05f}, 0.018f, capsule, kEar},
        {"earR", "head", {0.03f, 0.06f, 0.0f}, {0.06f, 0.18f, -0.11f}, 0.018f, capsule, kEar},
        {"tail", "body", {0.0f, 0.05f, -0.05f}, {0.0f, 0.0f, -0.04f}, 0.042f, sphere, kTail},
        {"legFL", "body", {-0.05f, -0.06f, 0.3f}, {0.0f, -0.16f, 0.02f}, 0.024f, capsule, kFur, 0.02f},
        {"legFR", "body", {0.05f, -0.06f, 0.3f}, {0.0f, -0.16f, 0.02f}, 0.024f, capsule, kFur, 0.02f},
        {"legBL", "body", {-0.08f, -0.06f, 0.04f}, {0.0f, -0.14f, 0.08f}, 0.045f, capsule, kFur, 0.025f},
        {"legBR", "body", {0.08f, -0.06f, 0.04f}, {0.0f, -0.14f, 0.08f}, 0.045f, capsule, kFur, 0.025f},
    };
    d.blend = 0.035f;
    d.shapes = {
        // Round haunches set high behind, so the back curves down to the head.
        {"body", ellipsoid, {0.0f, 0.02f, -0.04f}, {0.0f, 0.08f, 0.18f}, 0.135f, -1.0f, kFur, kBelly},
        // Long hind feet flat on the ground.
        {"legBL", ellipsoid, {0.0f, -0.13f, -0.02f}, {0.0f, -0.15f, 0.14f}, 0.028f, -1.0f, kFur},
        {"legBR", ellipsoid, {0.0f, -0.13f, -0.02f}, {0.0f, -0.15f, 0.14f}, 0.028f, -1.0f, kFur},
        // The ears are broad but thin, turned to the front, splayed in a V and one laid further
        // back than the other, so both read from the front and from the side.
        {"earL", ellipsoid, {0.0f, 0.0f, 0.0f}, {-0.065f, 0.2f, -0.055f}, 0.036f, -1.0f, kEar, kNoUnderside, 0.4f},
        {"earR", ellipsoid, {0.0f, 0.0f, 0.0f}, {0.065f, 0.19f, -0.115f}, 0.036f, -1.0f, kEar, kNoUnderside, 0.4f},
        // Dark eyes on the sides of the head.
        {"head", sphere, {-0.05f, 0.02f, 0.07f}, {-0.05f, 0.02f, 0.07f}, 0.016f, -1.0f, kEye},
        {"head", sphere, {0.05f, 0.02f, 0.07f}, {0.05f, 0.02f, 0.07f}, 0.016f, -1.0f, kEye},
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
    pose(sitUp, 0.8f, {-35.0f, 0.0f, 0.0f}, {25.0f, 0.0f, 0.0f}, 10.0f, 30.0f, 20.0f, {0.0f, 0.06f, 0.0f});
    pose(sitUp, 1.7f, {-35.0f, 0.0f, 0.0f}, {25.0f, -20.0f, 0.0f}, 10.0f, 30.0f, 20.0f, {0.0f, 0.06f, 0.0f});
    pose(sitUp, 2.5f, {}, {}, 0.0f, 0.0f, 0.0f);

    // A hop: push off with the hind legs, fly, land on the fore legs.
    CreatureClip hop{"run", 0.45f, WrapMode::loop, {}};
    pose(hop, 0.0f, {}, {}, -30.0f, 20.0f, -20.0f);
    pose(hop, 0.15f, {-12.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, -40.0f, -35.0f, 45.0f, {0.0f, 0.12f, 0.0f});
    pose(hop, 0.3f, {10.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, -35.0f, -20.0f, 30.0f, {0.0f, 0.06f, 0.0f});
    pose(hop, 0.45f, {}, {}, -30.0f, 20.0f, -20.0f);

    CreatureClip fall{"death", 0.8f, WrapMode::once, {}};
    pose(fall, 0.0f, {}, {}, 0.0f, 0.0f, 0.0f);
    pose(fall, 0.3f, {0.0f, 0.0f, 45.0f}, {10.0f, 0.0f, 0.0f}, -30.0f, 20.0f, -15.0f, {0.0f, -0.04f, 0.0f});
    pose(fall, 0.8f, {0.0f, 0.0f, 88.0f}, {20.0f, 0.0f, 15.0f}, -60.0f, 35.0f, -30.0f, {0.0f, -0.08f, 0.0f});

    d.clips = {nibble, sitUp, hop, fall};
    return d;
}

}  // namespace tl

// The stag: a deer on four legs with antlers; grazing, looking round, walking, running and falling over.
#include "assets/creature_description.hpp"

namespace tl {

namespace {

constexpr Color kCoat{0.55f, 0.38f, 0.22f, 1.0f};
constexpr Color kLegs{0.42f, 0.29f, 0.17f, 1.0f};
constexpr Color kAntler{0.86f, 0.8f, 0.66f, 1.0f};

/// Every clip keys the neck and legs, so whichever plays next starts from a pose of its own.
/// The body is keyed only by the clips that tilt it (run, death), which nothing walks after:
/// one joint fewer to pose a frame for every grazing or walking stag.
void pose(CreatureClip& clip, float time, Vec3 body, Vec3 neck, float frontLeft, float frontRight, float backLeft,
          float backRight, Vec3 bodyShift = Vec3(0.0f)) {
    const bool tilts = body != Vec3(0.0f) || bodyShift != Vec3(0.0f);
    if (tilts || clip.name == "death") clip.keys.push_back({time, "body", body, bodyShift});
    clip.keys.push_back({time, "neck", neck, {}});
    clip.keys.push_back({time, "legFL", {frontLeft, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legFR", {frontRight, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBL", {backLeft, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBR", {backRight, 0.0f, 0.0f}, {}});
}

/// Diagonal legs together, `swing` degrees either way over `period` seconds.
CreatureClip gait(const char* name, float period, float swing, float bodyPitch) {
    CreatureClip clip{name, period, WrapMode::loop, {}};
    const Vec3 body{bodyPitch, 0.0f, 0.0f};
    const Vec3 neck{-5.0f, 0.0f, 0.0f};
    pose(clip, 0.0f, body, neck, swing, -swing, -swing, swing);
    pose(clip, period * 0.5f, -body, neck, -swing, swing, swing, -swing);
    pose(clip, period, body, neck, swing, -swing, -swing, swing);
    return clip;
}

}  // namespace

CreatureDescription describe_stag() {
    CreatureDescription d;
    d.kind = "stag";
    d.defaultClip = "idle1";
    d.joints = {
        {"body", "", {0.0f, 1.25f, -0.7f}, {0.0f, 0.0f, 1.5f}, 0.38f, PartShape::capsule, kCoat},
        {"neck", "body", {0.0f, 0.15f, 1.4f}, {0.0f, 0.7f, 0.35f}, 0.14f, PartShape::capsule, kCoat},
        {"head", "neck", {0.0f, 0.7f, 0.35f}, {0.0f, -0.1f, 0.45f}, 0.16f, PartShape::box, kCoat},
        {"antlerL", "head", {-0.08f, 0.15f, 0.05f}, {-0.3f, 0.5f, -0.1f}, 0.04f, PartShape::capsule, kAntler},
        {"antlerR", "head", {0.08f, 0.15f, 0.05f}, {0.3f, 0.5f, -0.1f}, 0.04f, PartShape::capsule, kAntler},
        {"legFL", "body", {-0.22f, -0.15f, 1.3f}, {0.0f, -1.1f, 0.0f}, 0.07f, PartShape::capsule, kLegs},
        {"legFR", "body", {0.22f, -0.15f, 1.3f}, {0.0f, -1.1f, 0.0f}, 0.07f, PartShape::capsule, kLegs},
        {"legBL", "body", {-0.22f, -0.15f, 0.15f}, {0.0f, -1.1f, 0.0f}, 0.08f, PartShape::capsule, kLegs},
        {"legBR", "body", {0.22f, -0.15f, 0.15f}, {0.0f, -1.1f, 0.0f}, 0.08f, PartShape::capsule, kLegs},
    };
    // Apart from each other, so a shot at the head centre meets the head zone only.
    d.hitZones = {
        {HitZoneKind::head, "head", {0.0f, -0.05f, 0.22f}, {0.35f, 0.35f, 0.55f}},
        {HitZoneKind::body, "body", {0.0f, 0.0f, 0.75f}, {0.8f, 0.8f, 1.6f}},
    };

    CreatureClip graze{"idle1", 4.0f, WrapMode::loop, {}};
    pose(graze, 0.0f, {}, {10.0f, 0.0f, 0.0f}, 0, 0, 0, 0);
    pose(graze, 1.5f, {}, {45.0f, 0.0f, 0.0f}, 0, 0, 0, 0);
    pose(graze, 3.0f, {}, {45.0f, 0.0f, 0.0f}, 0, 0, 0, 0);
    pose(graze, 4.0f, {}, {10.0f, 0.0f, 0.0f}, 0, 0, 0, 0);

    CreatureClip look{"idle2", 3.0f, WrapMode::loop, {}};
    pose(look, 0.0f, {}, {15.0f, 0.0f, 0.0f}, 0, 0, 0, 0);
    pose(look, 1.0f, {}, {15.0f, 30.0f, 0.0f}, 0, 0, 0, 0);
    pose(look, 2.0f, {}, {15.0f, -30.0f, 0.0f}, 0, 0, 0, 0);
    pose(look, 3.0f, {}, {15.0f, 0.0f, 0.0f}, 0, 0, 0, 0);

    CreatureClip fall{"death", 1.2f, WrapMode::once, {}};
    pose(fall, 0.0f, {}, {}, 0, 0, 0, 0);
    pose(fall, 0.5f, {0.0f, 0.0f, 40.0f}, {20.0f, 0.0f, 0.0f}, 20, 10, -20, -10, {0.0f, -0.3f, 0.0f});
    pose(fall, 1.2f, {0.0f, 0.0f, 85.0f}, {30.0f, 0.0f, 20.0f}, 35, 15, -30, -15, {0.0f, -0.85f, 0.0f});

    d.clips = {graze, look, gait("walk", 1.0f, 20.0f, 0.0f), gait("run", 0.6f, 40.0f, 4.0f), fall};
    return d;
}

}  // namespace tl

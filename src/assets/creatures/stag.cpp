// The stag: a deer on four legs with antlers; grazing, looking round, walking, running and falling over.
#include "assets/creature_description.hpp"
#include "assets/creatures/four_legged.hpp"

namespace tl {

namespace {

constexpr Color kCoat{0.55f, 0.38f, 0.22f, 1.0f};
constexpr Color kLegs{0.42f, 0.29f, 0.17f, 1.0f};
constexpr Color kAntler{0.86f, 0.8f, 0.66f, 1.0f};
constexpr Color kBelly{0.85f, 0.78f, 0.64f, 1.0f};
constexpr Color kHoof{0.16f, 0.12f, 0.1f, 1.0f};
constexpr Color kNose{0.1f, 0.08f, 0.07f, 1.0f};

using enum PartShape;

/// One antler on the head, mirrored by `side` (-1 left, +1 right): a beam sweeping up and back with
/// tines forward off it, the crown most of all that tells a stag from a doe at a distance.
void antler(CreatureDescription& d, const char* joint, float side) {
    const auto at = [side](float x, float y, float z) { return Vec3(x * side, y, z); };
    d.shapes.push_back({joint, capsule, at(0.3f, 0.5f, -0.1f), at(0.36f, 0.78f, 0.0f), 0.035f, 0.025f, kAntler});
    d.shapes.push_back({joint, cone, at(0.36f, 0.78f, 0.0f), at(0.32f, 0.94f, 0.14f), 0.026f, -1.0f, kAntler});
    d.shapes.push_back({joint, cone, at(0.05f, 0.1f, 0.0f), at(0.06f, 0.2f, 0.26f), 0.03f, -1.0f, kAntler});
    d.shapes.push_back({joint, cone, at(0.2f, 0.35f, -0.06f), at(0.24f, 0.55f, 0.18f), 0.03f, -1.0f, kAntler});
    d.shapes.push_back({joint, cone, at(0.35f, 0.7f, -0.01f), at(0.52f, 0.86f, -0.06f), 0.026f, -1.0f, kAntler});
}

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
        {"body", "", {0.0f, 1.25f, -0.7f}, {0.0f, 0.02f, 1.55f}, 0.3f, capsule, kCoat, 0.32f, kBelly},
        {"neck", "body", {0.0f, 0.15f, 1.4f}, {0.0f, 0.68f, 0.3f}, 0.17f, capsule, kCoat, 0.11f},
        {"head", "neck", {0.0f, 0.7f, 0.35f}, {0.0f, -0.14f, 0.44f}, 0.12f, capsule, kCoat, 0.06f},
        {"antlerL", "head", {-0.08f, 0.15f, 0.05f}, {-0.3f, 0.5f, -0.1f}, 0.042f, capsule, kAntler, 0.035f},
        {"antlerR", "head", {0.08f, 0.15f, 0.05f}, {0.3f, 0.5f, -0.1f}, 0.042f, capsule, kAntler, 0.035f},
        {"legFL", "body", {-0.17f, -0.15f, 1.3f}, {0.0f, -1.1f, 0.02f}, 0.075f, capsule, kLegs, 0.035f},
        {"legFR", "body", {0.17f, -0.15f, 1.3f}, {0.0f, -1.1f, 0.02f}, 0.075f, capsule, kLegs, 0.035f},
        {"legBL", "body", {-0.17f, -0.15f, 0.15f}, {0.0f, -1.1f, -0.02f}, 0.08f, capsule, kLegs, 0.035f},
        {"legBR", "body", {0.17f, -0.15f, 0.15f}, {0.0f, -1.1f, -0.02f}, 0.08f, capsule, kLegs, 0.035f},
    };
    d.blend = 0.07f;
    d.shapes = {
        // A deep chest in front and a rounded rump behind, over the slimmer barrel.
        {"body", ellipsoid, {0.0f, -0.06f, 0.95f}, {0.0f, 0.04f, 1.6f}, 0.33f, -1.0f, kCoat, kBelly},
        {"body", ellipsoid, {0.0f, 0.02f, -0.05f}, {0.0f, 0.06f, 0.6f}, 0.31f, -1.0f, kCoat, kBelly},
        // A short white-edged tail.
        {"body", capsule, {0.0f, 0.2f, -0.02f}, {0.0f, 0.02f, -0.16f}, 0.06f, 0.04f, kCoat, kBelly},
        // Thighs and shoulders that the slim shanks hang from.
        {"legBL", ellipsoid, {0.0f, 0.1f, 0.0f}, {0.0f, -0.5f, -0.06f}, 0.13f, -1.0f, kCoat},
        {"legBR", ellipsoid, {0.0f, 0.1f, 0.0f}, {0.0f, -0.5f, -0.06f}, 0.13f, -1.0f, kCoat},
        {"legFL", ellipsoid, {0.0f, 0.1f, 0.0f}, {0.0f, -0.42f, 0.02f}, 0.11f, -1.0f, kCoat},
        {"legFR", ellipsoid, {0.0f, 0.1f, 0.0f}, {0.0f, -0.42f, 0.02f}, 0.11f, -1.0f, kCoat},
        {"legFL", ellipsoid, {0.0f, -1.01f, 0.0f}, {0.0f, -1.08f, 0.06f}, 0.045f, -1.0f, kHoof},
        {"legFR", ellipsoid, {0.0f, -1.01f, 0.0f}, {0.0f, -1.08f, 0.06f}, 0.045f, -1.0f, kHoof},
        {"legBL", ellipsoid, {0.0f, -1.01f, -0.04f}, {0.0f, -1.08f, 0.03f}, 0.045f, -1.0f, kHoof},
        {"legBR", ellipsoid, {0.0f, -1.01f, -0.04f}, {0.0f, -1.08f, 0.03f}, 0.045f, -1.0f, kHoof},
        // Ears out to the sides, a dark nose at the end of the long face.
        {"head", ellipsoid, {-0.07f, 0.08f, 0.02f}, {-0.26f, 0.16f, -0.04f}, 0.055f, -1.0f, kCoat, kNoUnderside, 0.35f},
        {"head", ellipsoid, {0.07f, 0.08f, 0.02f}, {0.26f, 0.16f, -0.04f}, 0.055f, -1.0f, kCoat, kNoUnderside, 0.35f},
        {"head", sphere, {0.0f, -0.13f, 0.42f}, {0.0f, -0.13f, 0.42f}, 0.055f, -1.0f, kNose},
    };
    antler(d, "antlerL", -1.0f);
    antler(d, "antlerR", 1.0f);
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
    restrideGaits(d);
    return d;
}

}  // namespace tl

// The boar: a stocky pig on short legs with tusks; rooting, looking round, trotting and falling over.
#include "assets/creature_description.hpp"
#include "assets/creatures/four_legged.hpp"

namespace tl {

namespace {

constexpr Color kBristle{0.3f, 0.24f, 0.2f, 1.0f};
constexpr Color kSnout{0.45f, 0.35f, 0.32f, 1.0f};
constexpr Color kTusk{0.92f, 0.9f, 0.82f, 1.0f};
constexpr Color kCrest{0.18f, 0.14f, 0.12f, 1.0f};
constexpr Color kHoof{0.12f, 0.1f, 0.09f, 1.0f};

using enum PartShape;

/// Every clip keys the same joints, so whichever plays next starts from a pose of its own.
void pose(CreatureClip& clip, float time, Vec3 body, Vec3 head, float frontLeft, float frontRight, float backLeft,
          float backRight, Vec3 bodyShift = Vec3(0.0f)) {
    // Only the body takes a shift; the other joints move with it as its children.
    clip.keys.push_back({time, "body", body, bodyShift});
    clip.keys.push_back({time, "head", head, {}});
    clip.keys.push_back({time, "legFL", {frontLeft, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legFR", {frontRight, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBL", {backLeft, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBR", {backRight, 0.0f, 0.0f}, {}});
}

/// Diagonal legs together, `swing` degrees either way over `period` seconds.
CreatureClip gait(const char* name, float period, float swing) {
    CreatureClip clip{name, period, WrapMode::loop, {}};
    const Vec3 head{5.0f, 0.0f, 0.0f};
    // Front left and back right share a sign, and the other two legs take the opposite one: a
    // swing of 22 gives 22, -22, -22, 22.
    pose(clip, 0.0f, {}, head, swing, -swing, -swing, swing);
    // Halfway through, the legs have swapped and the body is 0.03 higher.
    pose(clip, period * 0.5f, {}, head, -swing, swing, swing, -swing, {0.0f, 0.03f, 0.0f});
    // Repeats the first pose so the loop closes without a jump.
    pose(clip, period, {}, head, swing, -swing, -swing, swing);
    return clip;
}

}  // namespace

CreatureDescription describe_boar() {
    CreatureDescription d;
    d.kind = "boar";
    d.defaultClip = "idle1";
    d.joints = {
        {"body", "", {0.0f, 0.62f, -0.55f}, {0.0f, 0.06f, 1.1f}, 0.25f, capsule, kBristle, 0.3f, kSnout},
        {"head", "body", {0.0f, 0.02f, 1.1f}, {0.0f, -0.12f, 0.38f}, 0.15f, cone, kBristle, 0.08f},
        {"snout", "head", {0.0f, -0.12f, 0.38f}, {0.0f, 0.0f, 0.08f}, 0.085f, capsule, kSnout},
        {"tuskL", "head", {-0.08f, -0.16f, 0.32f}, {-0.04f, 0.13f, 0.05f}, 0.03f, cone, kTusk},
        {"tuskR", "head", {0.08f, -0.16f, 0.32f}, {0.04f, 0.13f, 0.05f}, 0.03f, cone, kTusk},
        {"legFL", "body", {-0.14f, -0.2f, 0.95f}, {0.0f, -0.42f, 0.02f}, 0.065f, capsule, kBristle, 0.04f},
        {"legFR", "body", {0.14f, -0.2f, 0.95f}, {0.0f, -0.42f, 0.02f}, 0.065f, capsule, kBristle, 0.04f},
        {"legBL", "body", {-0.14f, -0.2f, 0.15f}, {0.0f, -0.42f, -0.02f}, 0.07f, capsule, kBristle, 0.04f},
        {"legBR", "body", {0.14f, -0.2f, 0.15f}, {0.0f, -0.42f, -0.02f}, 0.07f, capsule, kBristle, 0.04f},
    };
    d.blend = 0.07f;
    d.shapes = {
        // High, heavy shoulders over a body that falls away to the rump, and a bristled crest along them.
        {"body", ellipsoid, {0.0f, 0.04f, 0.55f}, {0.0f, 0.1f, 1.15f}, 0.31f, -1.0f, kBristle, kSnout},
        {"body", capsule, {0.0f, 0.22f, 0.25f}, {0.0f, 0.36f, 1.0f}, 0.06f, 0.09f, kCrest},
        // A deep, low-slung belly: little of the short legs shows under it.
        {"body", ellipsoid, {0.0f, -0.1f, 0.15f}, {0.0f, -0.1f, 0.95f}, 0.27f, -1.0f, kBristle, kSnout},
        // The long wedge of the face, deep at the jowls.
        {"head", ellipsoid, {0.0f, -0.04f, -0.02f}, {0.0f, -0.12f, 0.3f}, 0.13f, -1.0f, kBristle},
        // Pricked ears and a thin tail.
        {"head", cone, {-0.08f, 0.08f, -0.02f}, {-0.14f, 0.3f, 0.04f}, 0.05f, -1.0f, kCrest, kNoUnderside, 0.5f},
        {"head", cone, {0.08f, 0.08f, -0.02f}, {0.14f, 0.3f, 0.04f}, 0.05f, -1.0f, kCrest, kNoUnderside, 0.5f},
        {"body", cone, {0.0f, 0.12f, -0.02f}, {0.0f, -0.14f, -0.16f}, 0.03f, -1.0f, kCrest},
        {"legFL", ellipsoid, {0.0f, -0.38f, 0.0f}, {0.0f, -0.42f, 0.06f}, 0.04f, -1.0f, kHoof},
        {"legFR", ellipsoid, {0.0f, -0.38f, 0.0f}, {0.0f, -0.42f, 0.06f}, 0.04f, -1.0f, kHoof},
        {"legBL", ellipsoid, {0.0f, -0.38f, -0.04f}, {0.0f, -0.42f, 0.03f}, 0.04f, -1.0f, kHoof},
        {"legBR", ellipsoid, {0.0f, -0.38f, -0.04f}, {0.0f, -0.42f, 0.03f}, 0.04f, -1.0f, kHoof},
    };
    // Apart from each other, so a shot at the head centre meets the head zone only.
    d.hitZones = {
        {HitZoneKind::head, "head", {0.0f, -0.06f, 0.22f}, {0.34f, 0.3f, 0.4f}},
        {HitZoneKind::body, "body", {0.0f, 0.02f, 0.52f}, {0.62f, 0.62f, 1.0f}},
    };

    CreatureClip rooting{"idle1", 3.0f, WrapMode::loop, {}};
    pose(rooting, 0.0f, {}, {15.0f, 0.0f, 0.0f}, 0, 0, 0, 0);
    pose(rooting, 1.0f, {}, {40.0f, 8.0f, 0.0f}, 0, 0, 0, 0);
    pose(rooting, 2.0f, {}, {40.0f, -8.0f, 0.0f}, 0, 0, 0, 0);
    pose(rooting, 3.0f, {}, {15.0f, 0.0f, 0.0f}, 0, 0, 0, 0);

    CreatureClip look{"idle2", 3.0f, WrapMode::loop, {}};
    pose(look, 0.0f, {}, {0.0f, 0.0f, 0.0f}, 0, 0, 0, 0);
    pose(look, 1.0f, {}, {-10.0f, 35.0f, 0.0f}, 0, 0, 0, 0);
    pose(look, 2.0f, {}, {-10.0f, -35.0f, 0.0f}, 0, 0, 0, 0);
    pose(look, 3.0f, {}, {0.0f, 0.0f, 0.0f}, 0, 0, 0, 0);

    CreatureClip fall{"death", 1.0f, WrapMode::once, {}};
    pose(fall, 0.0f, {}, {}, 0, 0, 0, 0);
    pose(fall, 0.4f, {0.0f, 0.0f, 40.0f}, {10.0f, 0.0f, 0.0f}, 20, 10, -20, -10, {0.0f, -0.15f, 0.0f});
    pose(fall, 1.0f, {0.0f, 0.0f, 85.0f}, {20.0f, 0.0f, 10.0f}, 35, 15, -30, -15, {0.0f, -0.35f, 0.0f});

    d.clips = {rooting, look, gait("walk", 0.8f, 22.0f), fall};
    restrideGaits(d);
    return d;
}

}  // namespace tl

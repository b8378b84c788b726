// The bear: a heavy brown bear on four legs that rears to bite; standing, walking, running, biting and falling.
#include "assets/creature_description.hpp"

namespace tl {

namespace {

constexpr Color kFur{0.36f, 0.24f, 0.15f, 1.0f};
constexpr Color kLegs{0.3f, 0.2f, 0.12f, 1.0f};
constexpr Color kSnout{0.55f, 0.42f, 0.3f, 1.0f};

struct BearPose {
    Vec3 body{0.0f};
    Vec3 neck{0.0f};
    /// Swing of the legs about their hips: front left, front right, back left, back right.
    Vec4 legs{0.0f};
    Vec3 bodyShift{0.0f};
};

/// Every clip keys the same joints, so whichever plays next starts from a pose of its own.
void pose(CreatureClip& clip, float time, const BearPose& p) {
    clip.keys.push_back({time, "body", p.body, p.bodyShift});
    clip.keys.push_back({time, "neck", p.neck, {}});
    clip.keys.push_back({time, "legFL", {p.legs.x, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legFR", {p.legs.y, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBL", {p.legs.z, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBR", {p.legs.w, 0.0f, 0.0f}, {}});
}

/// Diagonal legs together, `swing` degrees either way over `period` seconds; the bear rolls as it goes.
CreatureClip gait(const char* name, float period, float swing, float bodyPitch) {
    CreatureClip clip{name, period, WrapMode::loop, {}};
    BearPose a;
    a.body = {bodyPitch, 0.0f, 3.0f};
    a.neck = {10.0f, 0.0f, 0.0f};
    a.legs = {swing, -swing, -swing, swing};
    BearPose b = a;
    b.body = {-bodyPitch, 0.0f, -3.0f};
    b.legs = -a.legs;
    pose(clip, 0.0f, a);
    pose(clip, period * 0.5f, b);
    pose(clip, period, a);
    return clip;
}

/// Falls on its side and lies there.
CreatureClip fallOver(const char* name, float length) {
    CreatureClip clip{name, length, WrapMode::once, {}};
    BearPose rest;
    BearPose sag;
    sag.body = {0.0f, 0.0f, -40.0f};
    sag.neck = {20.0f, 0.0f, 0.0f};
    sag.legs = {20.0f, 10.0f, -20.0f, -10.0f};
    sag.bodyShift = {0.0f, -0.3f, 0.0f};
    BearPose down = sag;
    down.body = {0.0f, 0.0f, -85.0f};
    down.neck = {30.0f, 0.0f, -20.0f};
    down.legs = {35.0f, 15.0f, -30.0f, -15.0f};
    down.bodyShift = {0.0f, -0.6f, 0.0f};
    pose(clip, 0.0f, rest);
    pose(clip, length * 0.4f, sag);
    pose(clip, length, down);
    return clip;
}

}  // namespace

CreatureDescription describe_bear() {
    CreatureDescription d;
    d.kind = "bear";
    d.defaultClip = "idle4Legs";
    d.joints = {
        {"body", "", {0.0f, 1.0f, -0.8f}, {0.0f, 0.05f, 1.6f}, 0.5f, PartShape::capsule, kFur},
        {"hump", "body", {0.0f, 0.25f, 1.2f}, {0.0f, 0.0f, 0.0f}, 0.38f, PartShape::sphere, kFur},
        {"neck", "body", {0.0f, 0.1f, 1.55f}, {0.0f, 0.15f, 0.3f}, 0.26f, PartShape::capsule, kFur},
        {"head", "neck", {0.0f, 0.15f, 0.3f}, {0.0f, -0.05f, 0.35f}, 0.24f, PartShape::sphere, kFur},
        {"snout", "head", {0.0f, -0.06f, 0.25f}, {0.0f, 0.0f, 0.2f}, 0.1f, PartShape::box, kSnout},
        {"legFL", "body", {-0.28f, -0.25f, 1.35f}, {0.0f, -0.75f, 0.0f}, 0.13f, PartShape::capsule, kLegs},
        {"legFR", "body", {0.28f, -0.25f, 1.35f}, {0.0f, -0.75f, 0.0f}, 0.13f, PartShape::capsule, kLegs},
        {"legBL", "body", {-0.28f, -0.25f, 0.2f}, {0.0f, -0.75f, 0.0f}, 0.14f, PartShape::capsule, kLegs},
        {"legBR", "body", {0.28f, -0.25f, 0.2f}, {0.0f, -0.75f, 0.0f}, 0.14f, PartShape::capsule, kLegs},
    };
    // Apart from each other, so a shot at the body zone's centre meets the body zone.
    d.hitZones = {
        {HitZoneKind::head, "head", {0.0f, 0.0f, 0.12f}, {0.5f, 0.5f, 0.55f}},
        {HitZoneKind::body, "body", {0.0f, 0.0f, 0.78f}, {1.0f, 1.0f, 1.6f}},
    };

    CreatureClip stand{"idle4Legs", 3.5f, WrapMode::loop, {}};
    BearPose rest;
    BearPose sniff = rest;
    sniff.neck = {15.0f, 20.0f, 0.0f};
    sniff.bodyShift = {0.0f, 0.03f, 0.0f};
    pose(stand, 0.0f, rest);
    pose(stand, 1.75f, sniff);
    pose(stand, 3.5f, rest);

    // Up on the hind legs, paws raised, snapping down at the hunter.
    CreatureClip bite{"2LegsBiteAttack", 1.0f, WrapMode::loop, {}};
    BearPose reared = rest;
    reared.body = {-60.0f, 0.0f, 0.0f};
    reared.neck = {40.0f, 0.0f, 0.0f};
    reared.legs = {-40.0f, -40.0f, 55.0f, 55.0f};
    reared.bodyShift = {0.0f, 0.35f, 0.2f};
    BearPose snap = reared;
    snap.neck = {65.0f, 0.0f, 0.0f};
    snap.legs = {-10.0f, -10.0f, 55.0f, 55.0f};
    pose(bite, 0.0f, reared);
    pose(bite, 0.5f, snap);
    pose(bite, 1.0f, reared);

    // The model's running clip is known by two names, one capitalised.
    CreatureClip run = gait("run", 0.6f, 38.0f, 6.0f);
    CreatureClip runToo = run;
    runToo.name = "Run";

    d.clips = {stand,        gait("walk", 1.2f, 18.0f, 0.0f), run, runToo, bite, fallOver("4LegsDeath", 1.4f),
               fallOver("die", 1.4f)};
    return d;
}

}  // namespace tl

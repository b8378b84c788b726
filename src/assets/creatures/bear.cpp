// The bear: a heavy brown bear on four legs that rears to bite; standing, walking, running, biting and falling.
#include "assets/creature_description.hpp"
#include "assets/creatures/four_legged.hpp"

namespace tl {

namespace {

constexpr FourLeggedJoints kJoints{false, false};
constexpr Color kFur{0.36f, 0.24f, 0.15f, 1.0f};
constexpr Color kLegs{0.3f, 0.2f, 0.12f, 1.0f};
constexpr Color kSnout{0.55f, 0.42f, 0.3f, 1.0f};
constexpr Color kBelly{0.3f, 0.2f, 0.13f, 1.0f};
constexpr Color kNose{0.08f, 0.06f, 0.05f, 1.0f};

using enum PartShape;

/// Diagonal legs together, `swing` degrees either way over `period` seconds; the bear rolls as it goes.
CreatureClip gait(const char* name, float period, float swing, float bodyPitch) {
    FourLeggedPose a;
    a.body = {bodyPitch, 0.0f, 3.0f};
    a.neck = {10.0f, 0.0f, 0.0f};
    a.legs = {swing, -swing, -swing, swing};
    FourLeggedPose b = a;
    b.body = {-bodyPitch, 0.0f, -3.0f};
    b.legs = -a.legs;
    return diagonalGait(name, period, a, b, kJoints);
}

/// Falls on its side and lies there.
CreatureClip fallOver(const char* name, float length) {
    CreatureClip clip{name, length, WrapMode::once, {}};
    FourLeggedPose rest;
    FourLeggedPose sag;
    sag.body = {0.0f, 0.0f, -40.0f};
    sag.neck = {20.0f, 0.0f, 0.0f};
    sag.legs = {20.0f, 10.0f, -20.0f, -10.0f};
    sag.bodyShift = {0.0f, -0.3f, 0.0f};
    FourLeggedPose down = sag;
    down.body = {0.0f, 0.0f, -85.0f};
    down.neck = {30.0f, 0.0f, -20.0f};
    down.legs = {35.0f, 15.0f, -30.0f, -15.0f};
    down.bodyShift = {0.0f, -0.6f, 0.0f};
    keyFourLegged(clip, 0.0f, rest, kJoints);
    keyFourLegged(clip, length * 0.4f, sag, kJoints);
    keyFourLegged(clip, length, down, kJoints);
    return clip;
}

}  // namespace

CreatureDescription describe_bear() {
    CreatureDescription d;
    d.kind = "bear";
    d.defaultClip = "idle4Legs";
    d.joints = {
        {"body", "", {0.0f, 1.0f, -0.8f}, {0.0f, 0.05f, 1.6f}, 0.38f, capsule, kFur, 0.42f, kBelly},
        {"hump", "body", {0.0f, 0.25f, 1.2f}, {0.0f, 0.02f, -0.45f}, 0.36f, ellipsoid, kFur},
        {"neck", "body", {0.0f, 0.1f, 1.55f}, {0.0f, 0.12f, 0.3f}, 0.27f, capsule, kFur, 0.24f},
        {"head", "neck", {0.0f, 0.15f, 0.3f}, {0.0f, -0.04f, 0.3f}, 0.23f, ellipsoid, kFur},
        {"snout", "head", {0.0f, -0.06f, 0.25f}, {0.0f, -0.02f, 0.2f}, 0.11f, capsule, kSnout, 0.085f},
        {"legFL", "body", {-0.28f, -0.25f, 1.35f}, {0.0f, -0.75f, 0.02f}, 0.15f, capsule, kLegs, 0.12f},
        {"legFR", "body", {0.28f, -0.25f, 1.35f}, {0.0f, -0.75f, 0.02f}, 0.15f, capsule, kLegs, 0.12f},
        {"legBL", "body", {-0.28f, -0.25f, 0.2f}, {0.0f, -0.75f, -0.02f}, 0.16f, capsule, kLegs, 0.12f},
        {"legBR", "body", {0.28f, -0.25f, 0.2f}, {0.0f, -0.75f, -0.02f}, 0.16f, capsule, kLegs, 0.12f},
    };
    d.blend = 0.12f;
    d.shapes = {
        // A heavy rump and round ears; a dark nose at the end of the short snout.
        {"body", ellipsoid, {0.0f, 0.02f, -0.2f}, {0.0f, 0.04f, 0.6f}, 0.42f, -1.0f, kFur, kBelly},
        {"head", sphere, {-0.16f, 0.19f, 0.02f}, {-0.16f, 0.19f, 0.02f}, 0.075f, -1.0f, kFur},
        {"head", sphere, {0.16f, 0.19f, 0.02f}, {0.16f, 0.19f, 0.02f}, 0.075f, -1.0f, kFur},
        {"snout", sphere, {0.0f, 0.0f, 0.22f}, {0.0f, 0.0f, 0.22f}, 0.055f, -1.0f, kNose},
        // A stub of a tail, broad paws turned forward.
        {"body", sphere, {0.0f, 0.22f, -0.24f}, {0.0f, 0.22f, -0.24f}, 0.09f, -1.0f, kFur},
        {"legFL", ellipsoid, {0.0f, -0.64f, -0.04f}, {0.0f, -0.64f, 0.2f}, 0.11f, -1.0f, kLegs},
        {"legFR", ellipsoid, {0.0f, -0.64f, -0.04f}, {0.0f, -0.64f, 0.2f}, 0.11f, -1.0f, kLegs},
        {"legBL", ellipsoid, {0.0f, -0.64f, -0.08f}, {0.0f, -0.64f, 0.16f}, 0.11f, -1.0f, kLegs},
        {"legBR", ellipsoid, {0.0f, -0.64f, -0.08f}, {0.0f, -0.64f, 0.16f}, 0.11f, -1.0f, kLegs},
    };
    // Apart from each other, so a shot at the body zone's centre meets the body zone.
    d.hitZones = {
        {HitZoneKind::head, "head", {0.0f, 0.0f, 0.12f}, {0.5f, 0.5f, 0.55f}},
        {HitZoneKind::body, "body", {0.0f, 0.0f, 0.78f}, {1.0f, 1.0f, 1.6f}},
    };

    CreatureClip stand{"idle4Legs", 3.5f, WrapMode::loop, {}};
    FourLeggedPose rest;
    FourLeggedPose sniff = rest;
    sniff.neck = {15.0f, 20.0f, 0.0f};
    sniff.bodyShift = {0.0f, 0.03f, 0.0f};
    keyFourLegged(stand, 0.0f, rest, kJoints);
    keyFourLegged(stand, 1.75f, sniff, kJoints);
    keyFourLegged(stand, 3.5f, rest, kJoints);

    // Up on the hind legs, paws raised, snapping down at the hunter.
    CreatureClip bite{"2LegsBiteAttack", 1.0f, WrapMode::loop, {}};
    FourLeggedPose reared = rest;
    reared.body = {-60.0f, 0.0f, 0.0f};
    reared.neck = {40.0f, 0.0f, 0.0f};
    reared.legs = {-40.0f, -40.0f, 55.0f, 55.0f};
    reared.bodyShift = {0.0f, 0.35f, 0.2f};
    FourLeggedPose snap = reared;
    snap.neck = {65.0f, 0.0f, 0.0f};
    snap.legs = {-10.0f, -10.0f, 55.0f, 55.0f};
    keyFourLegged(bite, 0.0f, reared, kJoints);
    keyFourLegged(bite, 0.5f, snap, kJoints);
    keyFourLegged(bite, 1.0f, reared, kJoints);

    // The model's running clip is known by two names, one capitalised.
    CreatureClip run = gait("run", 0.6f, 38.0f, 6.0f);
    CreatureClip runToo = run;
    runToo.name = "Run";

    d.clips = {stand,        gait("walk", 1.2f, 18.0f, 0.0f), run, runToo, bite, fallOver("4LegsDeath", 1.4f),
               fallOver("die", 1.4f)};
    restrideGaits(d);
    return d;
}

}  // namespace tl

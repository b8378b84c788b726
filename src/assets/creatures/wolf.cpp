// The wolf: a grey dog on four legs with a bushy tail; standing, howling, looking round, walking, running, biting and falling.
#include "assets/creature_description.hpp"
#include "assets/creatures/four_legged.hpp"

namespace tl {

namespace {

// Builds the wolf as plain data: joints linked by parent name, shapes and hit zones attached to
// those joints, and a set of named clips. The standing, howling, looking, biting and falling clips
// copy a rest pose, alter some angles and key the copies at rising times; walk and run come from
// two mirrored poses handed to diagonalGait. The same kJoints goes into each keying call, so the
// clips agree on their joint selection. Once the clips are in the description, restrideGaits
// receives it, and it is then returned by value.
constexpr FourLeggedJoints kJoints{true, true};
constexpr Color kCoat{0.46f, 0.46f, 0.48f, 1.0f};
// Colours the legs and paws as well as the undersides of the trunk, neck and head.
constexpr Color kBelly{0.66f, 0.64f, 0.6f, 1.0f};
constexpr Color kMuzzle{0.25f, 0.24f, 0.24f, 1.0f};
constexpr Color kBack{0.36f, 0.35f, 0.36f, 1.0f};
constexpr Color kNose{0.08f, 0.08f, 0.08f, 1.0f};

using enum PartShape;

/// Diagonal legs together, `swing` degrees either way over `period` seconds.
CreatureClip gait(const char* name, float period, float swing, float bodyPitch) {
    FourLeggedPose a;
    a.body = {bodyPitch, 0.0f, 0.0f};
    a.tail = {-10.0f, 10.0f, 0.0f};
    // Opposite corners move together: with the run's swing of 42 this gives 42, -42, -42, 42, and
    // the second pose negates all four.
    a.legs = {swing, -swing, -swing, swing};
    FourLeggedPose b = a;
    // For the walk the pitch is 0, so the trunk stays level; the run rocks it between 5 and -5.
    b.body = -a.body;
    b.tail = {-10.0f, -10.0f, 0.0f};
    b.legs = -a.legs;
    return diagonalGait(name, period, a, b, kJoints);
}

}  // namespace

CreatureDescription describe_wolf() {
    CreatureDescription d;
    d.kind = "wolf";
    // Has to equal the name of one of the clips below, here that of `stand`.
    d.defaultClip = "idleNormal";
    // Offsets are measured from the parent joint, so the head starts exactly where the neck ends,
    // at 0.28 up and 0.22 forward. The legs reach zero height: 0.75 - 0.1 - 0.65 = 0. Raising the
    // body or moving the leg joints needs a matching change in leg length, or the feet leave the
    // ground.
    d.joints = {
        {"body", "", {0.0f, 0.75f, -0.55f}, {0.0f, 0.02f, 1.15f}, 0.19f, capsule, kCoat, 0.22f, kBelly},
        {"neck", "body", {0.0f, 0.08f, 1.05f}, {0.0f, 0.28f, 0.22f}, 0.15f, capsule, kCoat, 0.12f, kBelly},
        {"head", "neck", {0.0f, 0.28f, 0.22f}, {0.0f, -0.04f, 0.32f}, 0.115f, capsule, kCoat, 0.075f, kBelly},
        {"muzzle", "head", {0.0f, -0.05f, 0.3f}, {0.0f, -0.01f, 0.1f}, 0.05f, capsule, kMuzzle, 0.04f},
        {"tail", "body", {0.0f, 0.05f, -0.05f}, {0.0f, -0.36f, -0.32f}, 0.06f, capsule, kBack, 0.05f},
        {"legFL", "body", {-0.11f, -0.1f, 0.95f}, {0.0f, -0.65f, 0.02f}, 0.05f, capsule, kBelly, 0.03f},
        {"legFR", "body", {0.11f, -0.1f, 0.95f}, {0.0f, -0.65f, 0.02f}, 0.05f, capsule, kBelly, 0.03f},
        {"legBL", "body", {-0.11f, -0.1f, 0.1f}, {0.0f, -0.65f, -0.02f}, 0.055f, capsule, kBelly, 0.03f},
        {"legBR", "body", {0.11f, -0.1f, 0.1f}, {0.0f, -0.65f, -0.02f}, 0.055f, capsule, kBelly, 0.03f},
    };
    d.blend = 0.06f;
    d.shapes = {
        // A deep chest and a ruff at the shoulders; the loins narrow to the hips.
        {"body", ellipsoid, {0.0f, -0.04f, 0.6f}, {0.0f, 0.04f, 1.2f}, 0.24f, -1.0f, kCoat, kBelly},
        {"neck", ellipsoid, {0.0f, -0.02f, -0.02f}, {0.0f, 0.22f, 0.16f}, 0.17f, -1.0f, kCoat, kBelly},
        {"body", ellipsoid, {0.0f, 0.12f, 0.1f}, {0.0f, 0.14f, 0.9f}, 0.12f, -1.0f, kBack},
        // The brush: thick in the middle, hanging low.
        {"tail", ellipsoid, {0.0f, -0.08f, -0.1f}, {0.0f, -0.4f, -0.34f}, 0.085f, -1.0f, kBack},
        // Upright pointed ears and a dark nose.
        {"head", cone, {-0.06f, 0.06f, 0.02f}, {-0.08f, 0.21f, -0.02f}, 0.045f, -1.0f, kBack, kNoUnderside, 0.5f},
        {"head", cone, {0.06f, 0.06f, 0.02f}, {0.08f, 0.21f, -0.02f}, 0.045f, -1.0f, kBack, kNoUnderside, 0.5f},
        {"muzzle", sphere, {0.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.1f}, 0.032f, -1.0f, kNose},
        // Haunches for the back legs, paws under every leg.
        {"legBL", ellipsoid, {0.0f, 0.08f, 0.02f}, {0.0f, -0.32f, -0.04f}, 0.09f, -1.0f, kCoat},
        {"legBR", ellipsoid, {0.0f, 0.08f, 0.02f}, {0.0f, -0.32f, -0.04f}, 0.09f, -1.0f, kCoat},
        {"legFL", ellipsoid, {0.0f, 0.06f, 0.0f}, {0.0f, -0.26f, 0.02f}, 0.075f, -1.0f, kCoat},
        {"legFR", ellipsoid, {0.0f, 0.06f, 0.0f}, {0.0f, -0.26f, 0.02f}, 0.075f, -1.0f, kCoat},
        {"legFL", ellipsoid, {0.0f, -0.61f, 0.0f}, {0.0f, -0.63f, 0.08f}, 0.035f, -1.0f, kBelly},
        {"legFR", ellipsoid, {0.0f, -0.61f, 0.0f}, {0.0f, -0.63f, 0.08f}, 0.035f, -1.0f, kBelly},
        {"legBL", ellipsoid, {0.0f, -0.61f, -0.04f}, {0.0f, -0.63f, 0.05f}, 0.035f, -1.0f, kBelly},
        {"legBR", ellipsoid, {0.0f, -0.61f, -0.04f}, {0.0f, -0.63f, 0.05f}, 0.035f, -1.0f, kBelly},
    };
    // Apart from each other, so a shot at the body zone's centre meets the body zone.
    d.hitZones = {
        {HitZoneKind::head, "head", {0.0f, -0.02f, 0.16f}, {0.26f, 0.26f, 0.4f}},
        {HitZoneKind::body, "body", {0.0f, 0.0f, 0.55f}, {0.5f, 0.5f, 1.1f}},
    };

    CreatureClip stand{"idleNormal", 3.0f, WrapMode::loop, {}};
    // Keeps the pose type's defaults, and the other poses in this function are copied from it
    // directly or through another copy.
    FourLeggedPose rest;
    FourLeggedPose breathe = rest;
    breathe.neck = {5.0f, 0.0f, 0.0f};
    breathe.tail = {-5.0f, 0.0f, 0.0f};
    breathe.bodyShift = {0.0f, 0.02f, 0.0f};
    keyFourLegged(stand, 0.0f, rest, kJoints);
    keyFourLegged(stand, 1.5f, breathe, kJoints);
    keyFourLegged(stand, 3.0f, rest, kJoints);

    CreatureClip howl{"howl", 3.0f, WrapMode::loop, {}};
    FourLeggedPose up = rest;
    up.neck = {-35.0f, 0.0f, 0.0f};
    // The head hangs from the neck, so the angles add up: -35 - 30 tips it back 65 degrees
    // relative to the body.
    up.head = {-30.0f, 0.0f, 0.0f};
    up.legs = {-5.0f, -5.0f, 5.0f, 5.0f};
    keyFourLegged(howl, 0.0f, rest, kJoints);
    keyFourLegged(howl, 0.8f, up, kJoints);
    // Keys the same pose a second time, which holds the howl from 0.8 to 2.2 seconds instead of
    // letting the head sink at once.
    keyFourLegged(howl, 2.2f, up, kJoints);
    keyFourLegged(howl, 3.0f, rest, kJoints);

    CreatureClip look{"idleLookAround", 2.4f, WrapMode::loop, {}};
    FourLeggedPose left = rest;
    left.neck = {-10.0f, 40.0f, 0.0f};
    left.tail = {-25.0f, 0.0f, 0.0f};
    // Copied from `left` rather than `rest`, so the tail stays at -25 while the neck turns across.
    FourLeggedPose right = left;
    right.neck = {-10.0f, -40.0f, 0.0f};
    keyFourLegged(look, 0.0f, rest, kJoints);
    keyFourLegged(look, 0.8f, left, kJoints);
    // The neck covers 80 degrees here, from 40 to -40, in the same 0.8 seconds that the first turn
    // takes for 40.
    keyFourLegged(look, 1.6f, right, kJoints);
    keyFourLegged(look, 2.4f, rest, kJoints);

    CreatureClip bite{"standBite", 0.5f, WrapMode::loop, {}};
    FourLeggedPose lunge = rest;
    // Pitches add down the chain: 6 for the body, 25 for the neck and 15 for the head bring the
    // head 46 degrees downward.
    lunge.body = {6.0f, 0.0f, 0.0f};
    lunge.neck = {25.0f, 0.0f, 0.0f};
    lunge.head = {15.0f, 0.0f, 0.0f};
    lunge.legs = {-15.0f, -15.0f, 10.0f, 10.0f};
    // Forward is positive z, the direction in which the head lies, so the whole body moves 0.12
    // into the bite.
    lunge.bodyShift = {0.0f, 0.0f, 0.12f};
    keyFourLegged(bite, 0.0f, rest, kJoints);
    // The lunge takes 0.2 seconds and the return 0.3, so the strike is quicker than the recovery.
    keyFourLegged(bite, 0.2f, lunge, kJoints);
    keyFourLegged(bite, 0.5f, rest, kJoints);

    // Played once, as the closing pose lies on its side and does not lead back to the first key.
    CreatureClip fall{"death", 1.0f, WrapMode::once, {}};
    FourLeggedPose sag = rest;
    sag.body = {0.0f, 0.0f, 40.0f};
    sag.neck = {20.0f, 0.0f, 0.0f};
    sag.legs = {20.0f, 10.0f, -20.0f, -10.0f};
    sag.bodyShift = {0.0f, -0.25f, 0.0f};
    // Starts from `sag`, so a field left unset below would keep its half-fallen value.
    FourLeggedPose down = sag;
    down.body = {0.0f, 0.0f, 85.0f};
    down.neck = {30.0f, 0.0f, 20.0f};
    down.tail = {10.0f, 0.0f, 0.0f};
    down.legs = {35.0f, 15.0f, -30.0f, -15.0f};
    // Brings the body joint down to 0.75 - 0.5 = 0.25, just above the trunk's largest joint radius
    // of 0.22. A different standing height or trunk radius calls for a new drop.
    down.bodyShift = {0.0f, -0.5f, 0.0f};
    keyFourLegged(fall, 0.0f, rest, kJoints);
    keyFourLegged(fall, 0.4f, sag, kJoints);
    keyFourLegged(fall, 1.0f, down, kJoints);

    // The clips are copied into the list, so later edits to the local ones would not reach the
    // description.
    d.clips = {stand, howl, look, gait("walk", 0.9f, 22.0f, 0.0f), gait("run", 0.45f, 42.0f, 5.0f), bite, fall};
    // Comes after the list is filled, because the two gaits are temporaries that live on only in
    // d.clips.
    restrideGaits(d);
    return d;
}

}  // namespace tl

// The lion: a tawny cat on four legs with a dark mane and a tufted tail; standing, walking, running, clawing and falling.
#include "assets/creature_description.hpp"
#include "assets/creatures/four_legged.hpp"

namespace tl {

namespace {

// Builds the lion as plain data: a joint tree, extra shapes and hit zones attached to joints by
// name, and the clips that move them. Most clips start from a shared rest pose, copy it, change a
// few angles and key the results through keyFourLegged; walk and run pass two opposite poses to
// diagonalGait instead. The same kJoints goes into each of those calls, so the clips agree on
// their joint selection. The clips are stored in the description before restrideGaits receives it,
// and the result is returned by value.
constexpr FourLeggedJoints kJoints{false, true};
constexpr Color kCoat{0.78f, 0.62f, 0.36f, 1.0f};
// Shared by the mane, the tail tuft and the ears, so a change here recolours all three.
constexpr Color kMane{0.42f, 0.26f, 0.12f, 1.0f};
constexpr Color kPaws{0.7f, 0.55f, 0.32f, 1.0f};
constexpr Color kBelly{0.88f, 0.78f, 0.58f, 1.0f};
constexpr Color kNose{0.35f, 0.2f, 0.15f, 1.0f};

using enum PartShape;

/// Diagonal legs together, `swing` degrees either way over `period` seconds.
CreatureClip gait(const char* name, float period, float swing, float bodyPitch) {
    FourLeggedPose a;
    a.body = {bodyPitch, 0.0f, 0.0f};
    a.tail = {20.0f, 15.0f, 0.0f};
    // One front leg swings with the opposite hind leg: a swing of 40 gives 40, -40, -40, 40 here
    // and the exact reverse in the second pose.
    a.legs = {swing, -swing, -swing, swing};
    FourLeggedPose b = a;
    b.body = -a.body;
    // Only the sideways angle flips; the pitch of 20 stays, so the tail sways without bobbing.
    b.tail = {20.0f, -15.0f, 0.0f};
    b.legs = -a.legs;
    return diagonalGait(name, period, a, b, kJoints);
}

}  // namespace

CreatureDescription describe_lion() {
    CreatureDescription d;
    d.kind = "lion";
    // Must match the name of a clip in d.clips; here it is the one built as `stand`.
    d.defaultClip = "idle";
    // Each joint's offset is measured from its parent, and parents are listed before their
    // children. The tuft's offset equals the tail's extent, which puts it at the tail's tip. Body
    // height and leg length belong together: 0.95 - 0.12 - 0.8 leaves the leg ends 0.03 above
    // zero, so changing one means changing the others.
    d.joints = {
        {"body", "", {0.0f, 0.95f, -0.75f}, {0.0f, 0.02f, 1.5f}, 0.25f, capsule, kCoat, 0.28f, kBelly},
        {"neck", "body", {0.0f, 0.12f, 1.4f}, {0.0f, 0.3f, 0.3f}, 0.18f, capsule, kCoat},
        {"mane", "neck", {0.0f, 0.18f, 0.12f}, {0.0f, 0.08f, -0.05f}, 0.36f, ellipsoid, kMane},
        {"head", "neck", {0.0f, 0.3f, 0.3f}, {0.0f, -0.06f, 0.3f}, 0.15f, capsule, kCoat, 0.11f, kBelly},
        {"tail", "body", {0.0f, 0.1f, -0.05f}, {0.0f, -0.5f, -0.6f}, 0.052f, capsule, kCoat, 0.044f},
        {"tuft", "tail", {0.0f, -0.5f, -0.6f}, {0.0f, -0.1f, -0.08f}, 0.07f, ellipsoid, kMane},
        {"legFL", "body", {-0.15f, -0.12f, 1.3f}, {0.0f, -0.8f, 0.02f}, 0.075f, capsule, kPaws, 0.055f},
        {"legFR", "body", {0.15f, -0.12f, 1.3f}, {0.0f, -0.8f, 0.02f}, 0.075f, capsule, kPaws, 0.055f},
        {"legBL", "body", {-0.15f, -0.12f, 0.15f}, {0.0f, -0.8f, -0.02f}, 0.08f, capsule, kPaws, 0.055f},
        {"legBR", "body", {0.15f, -0.12f, 0.15f}, {0.0f, -0.8f, -0.02f}, 0.08f, capsule, kPaws, 0.055f},
    };
    d.blend = 0.07f;
    // Positions are relative to the named joint, so these shapes follow its motion without keys of
    // their own.
    d.shapes = {
        // Shoulders and chest carry the weight; the mane falls over them.
        {"body", ellipsoid, {0.0f, -0.02f, 0.85f}, {0.0f, 0.04f, 1.55f}, 0.3f, -1.0f, kCoat, kBelly},
        {"mane", ellipsoid, {0.0f, -0.3f, 0.1f}, {0.0f, 0.1f, -0.1f}, 0.3f, -1.0f, kMane},
        {"mane", ellipsoid, {0.0f, -0.45f, 0.15f}, {0.0f, -0.1f, 0.0f}, 0.22f, -1.0f, kMane},
        // The root of the tail, down into the rump.
        {"tail", capsule, {0.0f, -0.02f, 0.12f}, {0.0f, -0.1f, -0.12f}, 0.06f, 0.05f, kCoat},
        // Round ears in the mane, a broad muzzle and nose.
        {"head", sphere, {-0.11f, 0.13f, -0.02f}, {-0.11f, 0.13f, -0.02f}, 0.05f, -1.0f, kMane},
        {"head", sphere, {0.11f, 0.13f, -0.02f}, {0.11f, 0.13f, -0.02f}, 0.05f, -1.0f, kMane},
        {"head", ellipsoid, {0.0f, -0.08f, 0.2f}, {0.0f, -0.06f, 0.4f}, 0.1f, -1.0f, kBelly},
        {"head", sphere, {0.0f, -0.02f, 0.4f}, {0.0f, -0.02f, 0.4f}, 0.04f, -1.0f, kNose},
        // Haunches, shoulders and big paws.
        {"legBL", ellipsoid, {0.0f, 0.12f, 0.02f}, {0.0f, -0.42f, -0.04f}, 0.14f, -1.0f, kCoat},
        {"legBR", ellipsoid, {0.0f, 0.12f, 0.02f}, {0.0f, -0.42f, -0.04f}, 0.14f, -1.0f, kCoat},
        {"legFL", ellipsoid, {0.0f, 0.08f, 0.0f}, {0.0f, -0.36f, 0.02f}, 0.11f, -1.0f, kCoat},
        {"legFR", ellipsoid, {0.0f, 0.08f, 0.0f}, {0.0f, -0.36f, 0.02f}, 0.11f, -1.0f, kCoat},
        {"legFL", ellipsoid, {0.0f, -0.74f, -0.02f}, {0.0f, -0.76f, 0.12f}, 0.06f, -1.0f, kPaws},
        {"legFR", ellipsoid, {0.0f, -0.74f, -0.02f}, {0.0f, -0.76f, 0.12f}, 0.06f, -1.0f, kPaws},
        {"legBL", ellipsoid, {0.0f, -0.74f, -0.06f}, {0.0f, -0.76f, 0.08f}, 0.06f, -1.0f, kPaws},
        {"legBR", ellipsoid, {0.0f, -0.74f, -0.06f}, {0.0f, -0.76f, 0.08f}, 0.06f, -1.0f, kPaws},
    };
    // Apart from each other, so a shot at the body zone's centre meets the body zone.
    d.hitZones = {
        {HitZoneKind::head, "head", {0.0f, -0.03f, 0.2f}, {0.34f, 0.34f, 0.45f}},
        {HitZoneKind::body, "body", {0.0f, 0.0f, 0.72f}, {0.66f, 0.66f, 1.4f}},
    };

    CreatureClip stand{"idle", 3.0f, WrapMode::loop, {}};
    FourLeggedPose rest;
    // The idle, attack and death clips all open on this pose, so a change here reaches all three.
    rest.tail = {15.0f, 0.0f, 0.0f};
    FourLeggedPose breathe = rest;
    breathe.neck = {-5.0f, 10.0f, 0.0f};
    breathe.tail = {15.0f, 20.0f, 0.0f};
    breathe.bodyShift = {0.0f, 0.02f, 0.0f};
    keyFourLegged(stand, 0.0f, rest, kJoints);
    keyFourLegged(stand, 1.5f, breathe, kJoints);
    // Repeats the first key at the clip's full length, so the loop closes without a jump.
    keyFourLegged(stand, 3.0f, rest, kJoints);

    // Rears on the hind legs and swipes with each front paw in turn.
    CreatureClip claws{"clawsAttackCombo", 1.0f, WrapMode::loop, {}};
    FourLeggedPose rear = rest;
    // The body joint sits at the rump with the trunk running 1.5 forward, so a pitch of -30 raises
    // the chest by about 1.5 * sin 30 = 0.75.
    rear.body = {-30.0f, 0.0f, 0.0f};
    rear.neck = {20.0f, 0.0f, 0.0f};
    // Legs inherit the body's tilt. The hind legs' 25 nearly cancels it (-30 + 25 = -5) and keeps
    // them close to upright, while -70 throws one front leg forward.
    rear.legs = {-70.0f, -20.0f, 25.0f, 25.0f};
    rear.bodyShift = {0.0f, 0.15f, 0.0f};
    FourLeggedPose swap = rear;
    // Only the front legs trade angles; the raised body and neck carry over from `rear`.
    swap.legs = {-20.0f, -70.0f, 25.0f, 25.0f};
    keyFourLegged(claws, 0.0f, rest, kJoints);
    keyFourLegged(claws, 0.3f, rear, kJoints);
    keyFourLegged(claws, 0.6f, swap, kJoints);
    keyFourLegged(claws, 1.0f, rest, kJoints);

    // Plays once, because its last pose differs from its first and a loop would snap the lion
    // upright.
    CreatureClip fall{"death", 1.2f, WrapMode::once, {}};
    FourLeggedPose sag = rest;
    sag.body = {0.0f, 0.0f, 40.0f};
    sag.neck = {20.0f, 0.0f, 0.0f};
    sag.legs = {20.0f, 10.0f, -20.0f, -10.0f};
    sag.bodyShift = {0.0f, -0.3f, 0.0f};
    FourLeggedPose down = sag;
    down.body = {0.0f, 0.0f, 85.0f};
    down.neck = {30.0f, 0.0f, 20.0f};
    down.tail = {0.0f, 0.0f, 0.0f};
    down.legs = {35.0f, 15.0f, -30.0f, -15.0f};
    // Lowers the body joint to 0.95 - 0.65 = 0.3, a little more than the trunk's radius of 0.25 to
    // 0.28, so the lion rolled onto its side lies near the ground.
    down.bodyShift = {0.0f, -0.65f, 0.0f};
    keyFourLegged(fall, 0.0f, rest, kJoints);
    keyFourLegged(fall, 0.5f, sag, kJoints);
    keyFourLegged(fall, 1.2f, down, kJoints);

    d.clips = {stand, gait("walk", 1.1f, 20.0f, 0.0f), gait("run", 0.5f, 40.0f, 5.0f), claws, fall};
    // Has to follow the assignment above, since the walk and run clips exist only inside d.clips.
    restrideGaits(d);
    return d;
}

}  // namespace tl

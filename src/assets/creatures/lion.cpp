// The lion: a tawny cat on four legs with a dark mane and a tufted tail; standing, walking, running, clawing and falling.
#include "assets/creature_description.hpp"

namespace tl {

namespace {

constexpr Color kCoat{0.78f, 0.62f, 0.36f, 1.0f};
constexpr Color kMane{0.42f, 0.26f, 0.12f, 1.0f};
constexpr Color kPaws{0.7f, 0.55f, 0.32f, 1.0f};

struct LionPose {
    Vec3 body{0.0f};
    Vec3 neck{0.0f};
    Vec3 tail{0.0f};
    /// Swing of the legs about their hips: front left, front right, back left, back right.
    Vec4 legs{0.0f};
    Vec3 bodyShift{0.0f};
};

/// Every clip keys the same joints, so whichever plays next starts from a pose of its own.
void pose(CreatureClip& clip, float time, const LionPose& p) {
    clip.keys.push_back({time, "body", p.body, p.bodyShift});
    clip.keys.push_back({time, "neck", p.neck, {}});
    clip.keys.push_back({time, "tail", p.tail, {}});
    clip.keys.push_back({time, "legFL", {p.legs.x, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legFR", {p.legs.y, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBL", {p.legs.z, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBR", {p.legs.w, 0.0f, 0.0f}, {}});
}

/// Diagonal legs together, `swing` degrees either way over `period` seconds.
CreatureClip gait(const char* name, float period, float swing, float bodyPitch) {
    CreatureClip clip{name, period, WrapMode::loop, {}};
    LionPose a;
    a.body = {bodyPitch, 0.0f, 0.0f};
    a.tail = {20.0f, 15.0f, 0.0f};
    a.legs = {swing, -swing, -swing, swing};
    LionPose b = a;
    b.body = -a.body;
    b.tail = {20.0f, -15.0f, 0.0f};
    b.legs = -a.legs;
    pose(clip, 0.0f, a);
    pose(clip, period * 0.5f, b);
    pose(clip, period, a);
    return clip;
}

}  // namespace

CreatureDescription describe_lion() {
    CreatureDescription d;
    d.kind = "lion";
    d.defaultClip = "idle";
    d.joints = {
        {"body", "", {0.0f, 0.95f, -0.75f}, {0.0f, 0.0f, 1.5f}, 0.32f, PartShape::capsule, kCoat},
        {"neck", "body", {0.0f, 0.12f, 1.4f}, {0.0f, 0.3f, 0.3f}, 0.16f, PartShape::capsule, kCoat},
        {"mane", "neck", {0.0f, 0.18f, 0.12f}, {0.0f, 0.0f, 0.0f}, 0.34f, PartShape::sphere, kMane},
        {"head", "neck", {0.0f, 0.3f, 0.3f}, {0.0f, -0.05f, 0.38f}, 0.15f, PartShape::box, kCoat},
        {"tail", "body", {0.0f, 0.1f, -0.05f}, {0.0f, -0.5f, -0.6f}, 0.05f, PartShape::capsule, kCoat},
        {"tuft", "tail", {0.0f, -0.5f, -0.6f}, {0.0f, 0.0f, 0.0f}, 0.08f, PartShape::sphere, kMane},
        {"legFL", "body", {-0.17f, -0.12f, 1.3f}, {0.0f, -0.8f, 0.0f}, 0.07f, PartShape::capsule, kPaws},
        {"legFR", "body", {0.17f, -0.12f, 1.3f}, {0.0f, -0.8f, 0.0f}, 0.07f, PartShape::capsule, kPaws},
        {"legBL", "body", {-0.17f, -0.12f, 0.15f}, {0.0f, -0.8f, 0.0f}, 0.08f, PartShape::capsule, kPaws},
        {"legBR", "body", {0.17f, -0.12f, 0.15f}, {0.0f, -0.8f, 0.0f}, 0.08f, PartShape::capsule, kPaws},
    };
    // Apart from each other, so a shot at the body zone's centre meets the body zone.
    d.hitZones = {
        {HitZoneKind::head, "head", {0.0f, -0.03f, 0.2f}, {0.34f, 0.34f, 0.45f}},
        {HitZoneKind::body, "body", {0.0f, 0.0f, 0.72f}, {0.66f, 0.66f, 1.4f}},
    };

    CreatureClip stand{"idle", 3.0f, WrapMode::loop, {}};
    LionPose rest;
    rest.tail = {15.0f, 0.0f, 0.0f};
    LionPose breathe = rest;
    breathe.neck = {-5.0f, 10.0f, 0.0f};
    breathe.tail = {15.0f, 20.0f, 0.0f};
    breathe.bodyShift = {0.0f, 0.02f, 0.0f};
    pose(stand, 0.0f, rest);
    pose(stand, 1.5f, breathe);
    pose(stand, 3.0f, rest);

    // Rears on the hind legs and swipes with each front paw in turn.
    CreatureClip claws{"clawsAttackCombo", 1.0f, WrapMode::loop, {}};
    LionPose rear = rest;
    rear.body = {-30.0f, 0.0f, 0.0f};
    rear.neck = {20.0f, 0.0f, 0.0f};
    rear.legs = {-70.0f, -20.0f, 25.0f, 25.0f};
    rear.bodyShift = {0.0f, 0.15f, 0.0f};
    LionPose swap = rear;
    swap.legs = {-20.0f, -70.0f, 25.0f, 25.0f};
    pose(claws, 0.0f, rest);
    pose(claws, 0.3f, rear);
    pose(claws, 0.6f, swap);
    pose(claws, 1.0f, rest);

    CreatureClip fall{"death", 1.2f, WrapMode::once, {}};
    LionPose sag = rest;
    sag.body = {0.0f, 0.0f, 40.0f};
    sag.neck = {20.0f, 0.0f, 0.0f};
    sag.legs = {20.0f, 10.0f, -20.0f, -10.0f};
    sag.bodyShift = {0.0f, -0.3f, 0.0f};
    LionPose down = sag;
    down.body = {0.0f, 0.0f, 85.0f};
    down.neck = {30.0f, 0.0f, 20.0f};
    down.tail = {0.0f, 0.0f, 0.0f};
    down.legs = {35.0f, 15.0f, -30.0f, -15.0f};
    down.bodyShift = {0.0f, -0.65f, 0.0f};
    pose(fall, 0.0f, rest);
    pose(fall, 0.5f, sag);
    pose(fall, 1.2f, down);

    d.clips = {stand, gait("walk", 1.1f, 20.0f, 0.0f), gait("run", 0.5f, 40.0f, 5.0f), claws, fall};
    return d;
}

}  // namespace tl

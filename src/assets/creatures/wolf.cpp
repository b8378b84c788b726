// The wolf: a grey dog on four legs with a bushy tail; standing, howling, looking round, walking, running, biting and falling.
#include "assets/creature_description.hpp"

namespace tl {

namespace {

constexpr Color kCoat{0.46f, 0.46f, 0.48f, 1.0f};
constexpr Color kBelly{0.66f, 0.64f, 0.6f, 1.0f};
constexpr Color kMuzzle{0.25f, 0.24f, 0.24f, 1.0f};

struct WolfPose {
    Vec3 body{0.0f};
    Vec3 neck{0.0f};
    Vec3 head{0.0f};
    Vec3 tail{0.0f};
    /// Swing of the legs about their hips: front left, front right, back left, back right.
    Vec4 legs{0.0f};
    Vec3 bodyShift{0.0f};
};

/// Every clip keys the same joints, so whichever plays next starts from a pose of its own.
void pose(CreatureClip& clip, float time, const WolfPose& p) {
    clip.keys.push_back({time, "body", p.body, p.bodyShift});
    clip.keys.push_back({time, "neck", p.neck, {}});
    clip.keys.push_back({time, "head", p.head, {}});
    clip.keys.push_back({time, "tail", p.tail, {}});
    clip.keys.push_back({time, "legFL", {p.legs.x, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legFR", {p.legs.y, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBL", {p.legs.z, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBR", {p.legs.w, 0.0f, 0.0f}, {}});
}

/// Diagonal legs together, `swing` degrees either way over `period` seconds.
CreatureClip gait(const char* name, float period, float swing, float bodyPitch) {
    CreatureClip clip{name, period, WrapMode::loop, {}};
    WolfPose a;
    a.body = {bodyPitch, 0.0f, 0.0f};
    a.tail = {-10.0f, 10.0f, 0.0f};
    a.legs = {swing, -swing, -swing, swing};
    WolfPose b = a;
    b.body = -a.body;
    b.tail = {-10.0f, -10.0f, 0.0f};
    b.legs = -a.legs;
    pose(clip, 0.0f, a);
    pose(clip, period * 0.5f, b);
    pose(clip, period, a);
    return clip;
}

}  // namespace

CreatureDescription describe_wolf() {
    CreatureDescription d;
    d.kind = "wolf";
    d.defaultClip = "idleNormal";
    d.joints = {
        {"body", "", {0.0f, 0.75f, -0.55f}, {0.0f, 0.0f, 1.1f}, 0.24f, PartShape::capsule, kCoat},
        {"neck", "body", {0.0f, 0.08f, 1.05f}, {0.0f, 0.28f, 0.22f}, 0.12f, PartShape::capsule, kCoat},
        {"head", "neck", {0.0f, 0.28f, 0.22f}, {0.0f, -0.04f, 0.32f}, 0.11f, PartShape::box, kCoat},
        {"muzzle", "head", {0.0f, -0.05f, 0.3f}, {0.0f, 0.0f, 0.16f}, 0.06f, PartShape::box, kMuzzle},
        {"tail", "body", {0.0f, 0.05f, -0.05f}, {0.0f, -0.25f, -0.45f}, 0.07f, PartShape::capsule, kCoat},
        {"legFL", "body", {-0.13f, -0.1f, 0.95f}, {0.0f, -0.65f, 0.0f}, 0.05f, PartShape::capsule, kBelly},
        {"legFR", "body", {0.13f, -0.1f, 0.95f}, {0.0f, -0.65f, 0.0f}, 0.05f, PartShape::capsule, kBelly},
        {"legBL", "body", {-0.13f, -0.1f, 0.1f}, {0.0f, -0.65f, 0.0f}, 0.06f, PartShape::capsule, kBelly},
        {"legBR", "body", {0.13f, -0.1f, 0.1f}, {0.0f, -0.65f, 0.0f}, 0.06f, PartShape::capsule, kBelly},
    };
    // Apart from each other, so a shot at the body zone's centre meets the body zone.
    d.hitZones = {
        {HitZoneKind::head, "head", {0.0f, -0.02f, 0.16f}, {0.26f, 0.26f, 0.4f}},
        {HitZoneKind::body, "body", {0.0f, 0.0f, 0.55f}, {0.5f, 0.5f, 1.1f}},
    };

    CreatureClip stand{"idleNormal", 3.0f, WrapMode::loop, {}};
    WolfPose rest;
    WolfPose breathe = rest;
    breathe.neck = {5.0f, 0.0f, 0.0f};
    breathe.tail = {-5.0f, 0.0f, 0.0f};
    breathe.bodyShift = {0.0f, 0.02f, 0.0f};
    pose(stand, 0.0f, rest);
    pose(stand, 1.5f, breathe);
    pose(stand, 3.0f, rest);

    CreatureClip howl{"howl", 3.0f, WrapMode::loop, {}};
    WolfPose up = rest;
    up.neck = {-35.0f, 0.0f, 0.0f};
    up.head = {-30.0f, 0.0f, 0.0f};
    up.legs = {-5.0f, -5.0f, 5.0f, 5.0f};
    pose(howl, 0.0f, rest);
    pose(howl, 0.8f, up);
    pose(howl, 2.2f, up);
    pose(howl, 3.0f, rest);

    CreatureClip look{"idleLookAround", 2.4f, WrapMode::loop, {}};
    WolfPose left = rest;
    left.neck = {-10.0f, 40.0f, 0.0f};
    left.tail = {-25.0f, 0.0f, 0.0f};
    WolfPose right = left;
    right.neck = {-10.0f, -40.0f, 0.0f};
    pose(look, 0.0f, rest);
    pose(look, 0.8f, left);
    pose(look, 1.6f, right);
    pose(look, 2.4f, rest);

    CreatureClip bite{"standBite", 0.5f, WrapMode::loop, {}};
    WolfPose lunge = rest;
    lunge.body = {6.0f, 0.0f, 0.0f};
    lunge.neck = {25.0f, 0.0f, 0.0f};
    lunge.head = {15.0f, 0.0f, 0.0f};
    lunge.legs = {-15.0f, -15.0f, 10.0f, 10.0f};
    lunge.bodyShift = {0.0f, 0.0f, 0.12f};
    pose(bite, 0.0f, rest);
    pose(bite, 0.2f, lunge);
    pose(bite, 0.5f, rest);

    CreatureClip fall{"death", 1.0f, WrapMode::once, {}};
    WolfPose sag = rest;
    sag.body = {0.0f, 0.0f, 40.0f};
    sag.neck = {20.0f, 0.0f, 0.0f};
    sag.legs = {20.0f, 10.0f, -20.0f, -10.0f};
    sag.bodyShift = {0.0f, -0.25f, 0.0f};
    WolfPose down = sag;
    down.body = {0.0f, 0.0f, 85.0f};
    down.neck = {30.0f, 0.0f, 20.0f};
    down.tail = {10.0f, 0.0f, 0.0f};
    down.legs = {35.0f, 15.0f, -30.0f, -15.0f};
    down.bodyShift = {0.0f, -0.5f, 0.0f};
    pose(fall, 0.0f, rest);
    pose(fall, 0.4f, sag);
    pose(fall, 1.0f, down);

    d.clips = {stand, howl, look, gait("walk", 0.9f, 22.0f, 0.0f), gait("run", 0.45f, 42.0f, 5.0f), bite, fall};
    return d;
}

}  // namespace tl

// The duck: a plump bird with short quick wings; flapping, tumbling when shot and landing flat.
#include "assets/creature_description.hpp"
#include "assets/creatures/bird_pose.hpp"

namespace tl {

namespace {

constexpr Color kPlumage{0.45f, 0.38f, 0.3f, 1.0f};
constexpr Color kHead{0.1f, 0.4f, 0.2f, 1.0f};
constexpr Color kBill{0.9f, 0.7f, 0.15f, 1.0f};
constexpr Color kWing{0.38f, 0.34f, 0.3f, 1.0f};
constexpr Color kBreast{0.45f, 0.25f, 0.15f, 1.0f};
constexpr Color kRing{0.95f, 0.95f, 0.92f, 1.0f};
constexpr Color kFlank{0.7f, 0.68f, 0.64f, 1.0f};
constexpr Color kSpeculum{0.2f, 0.25f, 0.6f, 1.0f};

using enum PartShape;

}  // namespace

CreatureDescription describe_duck() {
    CreatureDescription d;
    d.kind = "duck";
    d.defaultClip = "fly";
    // The root is the middle of the body: a fall ray cast from it starts inside the body
    // zone, which therefore never stops it, and a duck lying on the ground has its root
    // well within the landing height.
    d.joints = {
        {"body", "", {0.0f, 0.0f, -0.22f}, {0.0f, 0.0f, 0.46f}, 0.11f, ellipsoid, kPlumage, -1.0f, kFlank},
        {"neck", "body", {0.0f, 0.04f, 0.4f}, {0.0f, 0.12f, 0.04f}, 0.05f, capsule, kHead, 0.045f},
        {"head", "neck", {0.0f, 0.12f, 0.04f}, {0.0f, 0.0f, 0.1f}, 0.06f, ellipsoid, kHead},
        {"bill", "head", {0.0f, -0.01f, 0.06f}, {0.0f, -0.01f, 0.08f}, 0.012f, capsule, kBill},
        {"wingL", "body", {-0.1f, 0.05f, 0.24f}, {-0.42f, 0.0f, -0.06f}, 0.02f, capsule, kWing},
        {"wingR", "body", {0.1f, 0.05f, 0.24f}, {0.42f, 0.0f, -0.06f}, 0.02f, capsule, kWing},
        {"tail", "body", {0.0f, 0.02f, 0.0f}, {0.0f, 0.03f, -0.12f}, 0.02f, capsule, kPlumage},
    };
    d.blend = 0.03f;
    d.shapes = {
        // A chestnut breast in front of the grey flanks, a white ring at the foot of the green neck.
        {"body", ellipsoid, {0.0f, 0.0f, 0.26f}, {0.0f, 0.02f, 0.46f}, 0.1f, -1.0f, kBreast},
        {"neck", sphere, {0.0f, 0.01f, 0.01f}, {0.0f, 0.01f, 0.01f}, 0.052f, -1.0f, kRing},
        // The flat, broad bill.
        {"bill", ellipsoid, {0.0f, 0.0f, -0.01f}, {0.0f, -0.01f, 0.09f}, 0.03f, -1.0f, kBill, kNoUnderside, 0.4f},
        // Narrow, pointed wings, thin as a hand, with the blue band near the body.
        {"wingL", capsule, {0.0f, 0.0f, 0.0f}, {-0.44f, 0.0f, -0.08f}, 0.08f, 0.03f, kWing, kNoUnderside, 0.22f},
        {"wingR", capsule, {0.0f, 0.0f, 0.0f}, {0.44f, 0.0f, -0.08f}, 0.08f, 0.03f, kWing, kNoUnderside, 0.22f},
        {"wingL", ellipsoid, {-0.08f, 0.0f, -0.02f}, {-0.2f, 0.0f, -0.04f}, 0.05f, -1.0f, kSpeculum, kNoUnderside, 0.3f},
        {"wingR", ellipsoid, {0.08f, 0.0f, -0.02f}, {0.2f, 0.0f, -0.04f}, 0.05f, -1.0f, kSpeculum, kNoUnderside, 0.3f},
        // A short, flat tail.
        {"tail", ellipsoid, {0.0f, 0.0f, 0.02f}, {0.0f, 0.03f, -0.13f}, 0.05f, -1.0f, kPlumage, kNoUnderside, 0.3f},
    };
    // On the root, so it stays round the body's middle whatever a clip does.
    d.hitZones = {{HitZoneKind::body, "", {0.0f, 0.0f, 0.0f}, {0.4f, 0.3f, 0.4f}}};

    CreatureClip fly{"fly", 0.36f, WrapMode::loop, {}};
    birdPose(fly, 0.0f, {}, 0.0f, 40.0f);
    birdPose(fly, 0.18f, {}, 0.0f, -35.0f);
    birdPose(fly, 0.36f, {}, 0.0f, 40.0f);

    // Nose down, wings thrown about.
    CreatureClip falling{"falling", 0.3f, WrapMode::loop, {}};
    birdPose(falling, 0.0f, {35.0f, 0.0f, 10.0f}, 30.0f, 70.0f, 20.0f);
    birdPose(falling, 0.15f, {35.0f, 0.0f, -10.0f}, 40.0f, 10.0f, -10.0f);
    birdPose(falling, 0.3f, {35.0f, 0.0f, 10.0f}, 30.0f, 70.0f, 20.0f);

    CreatureClip landing{"FallingToHitTheFloor", 0.6f, WrapMode::once, {}};
    birdPose(landing, 0.0f, {35.0f, 0.0f, 0.0f}, 30.0f, 40.0f);
    birdPose(landing, 0.25f, {0.0f, 0.0f, 40.0f}, 50.0f, -20.0f);
    birdPose(landing, 0.6f, {0.0f, 0.0f, 75.0f}, 70.0f, -50.0f, -15.0f);

    d.clips = {fly, falling, landing};
    return d;
}

}  // namespace tl

// The duck: a plump bird with short quick wings; flapping, tumbling when shot and landing flat.
#include "assets/creature_description.hpp"
#include "assets/creatures/bird_pose.hpp"

namespace tl {

namespace {

constexpr Color kPlumage{0.45f, 0.38f, 0.3f, 1.0f};
constexpr Color kHead{0.1f, 0.4f, 0.2f, 1.0f};
constexpr Color kBill{0.9f, 0.7f, 0.15f, 1.0f};
constexpr Color kWing{0.38f, 0.34f, 0.3f, 1.0f};

}  // namespace

CreatureDescription describe_duck() {
    CreatureDescription d;
    d.kind = "duck";
    d.defaultClip = "fly";
    // The root is the middle of the body: a fall ray cast from it starts inside the body
    // zone, which therefore never stops it, and a duck lying on the ground has its root
    // well within the landing height.
    d.joints = {
        {"body", "", {0.0f, 0.0f, -0.22f}, {0.0f, 0.0f, 0.44f}, 0.12f, PartShape::capsule, kPlumage},
        {"neck", "body", {0.0f, 0.04f, 0.4f}, {0.0f, 0.12f, 0.04f}, 0.045f, PartShape::capsule, kPlumage},
        {"head", "neck", {0.0f, 0.12f, 0.04f}, {0.0f, 0.0f, 0.08f}, 0.065f, PartShape::sphere, kHead},
        {"bill", "head", {0.0f, -0.01f, 0.06f}, {0.0f, 0.0f, 0.08f}, 0.022f, PartShape::box, kBill},
        {"wingL", "body", {-0.1f, 0.05f, 0.24f}, {-0.42f, 0.0f, -0.06f}, 0.035f, PartShape::box, kWing},
        {"wingR", "body", {0.1f, 0.05f, 0.24f}, {0.42f, 0.0f, -0.06f}, 0.035f, PartShape::box, kWing},
        {"tail", "body", {0.0f, 0.02f, 0.0f}, {0.0f, 0.03f, -0.12f}, 0.04f, PartShape::box, kPlumage},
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

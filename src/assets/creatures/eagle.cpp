// The eagle: a broad-winged bird of prey; slow wing beats, tumbling when shot and hitting the ground.
#include "assets/creature_description.hpp"
#include "assets/creatures/bird_pose.hpp"

namespace tl {

namespace {

constexpr Color kPlumage{0.32f, 0.22f, 0.14f, 1.0f};
constexpr Color kHead{0.92f, 0.9f, 0.85f, 1.0f};
constexpr Color kBeak{0.95f, 0.75f, 0.1f, 1.0f};
constexpr Color kWing{0.26f, 0.18f, 0.12f, 1.0f};
constexpr Color kTip{0.12f, 0.09f, 0.07f, 1.0f};
constexpr Color kTail{0.9f, 0.88f, 0.84f, 1.0f};

using enum PartShape;

}  // namespace

CreatureDescription describe_eagle() {
    CreatureDescription d;
    d.kind = "eagle";
    d.defaultClip = "flyNormal";
    // The root is the middle of the body: a fall ray cast from it starts inside the body
    // zone, which therefore never stops it, and an eagle lying on the ground has its root
    // well within the landing height.
    d.joints = {
        {"body", "", {0.0f, 0.0f, -0.28f}, {0.0f, 0.0f, 0.58f}, 0.13f, ellipsoid, kPlumage},
        {"neck", "body", {0.0f, 0.05f, 0.52f}, {0.0f, 0.06f, 0.1f}, 0.07f, capsule, kHead, 0.065f},
        {"head", "neck", {0.0f, 0.06f, 0.1f}, {0.0f, 0.0f, 0.12f}, 0.072f, ellipsoid, kHead},
        {"beak", "head", {0.0f, -0.02f, 0.08f}, {0.0f, -0.05f, 0.07f}, 0.026f, cone, kBeak},
        {"wingL", "body", {-0.12f, 0.06f, 0.3f}, {-0.95f, 0.0f, -0.12f}, 0.03f, capsule, kWing},
        {"wingR", "body", {0.12f, 0.06f, 0.3f}, {0.95f, 0.0f, -0.12f}, 0.03f, capsule, kWing},
        {"tail", "body", {0.0f, 0.02f, 0.0f}, {0.0f, 0.0f, -0.22f}, 0.03f, capsule, kPlumage},
    };
    d.blend = 0.05f;
    d.shapes = {
        // Long broad wings, held flat, with the primaries spread like fingers at the ends.
        {"wingL", capsule, {0.0f, 0.0f, 0.0f}, {-0.82f, 0.0f, -0.1f}, 0.17f, 0.13f, kWing, kNoUnderside, 0.13f},
        {"wingR", capsule, {0.0f, 0.0f, 0.0f}, {0.82f, 0.0f, -0.1f}, 0.17f, 0.13f, kWing, kNoUnderside, 0.13f},
        {"wingL", cone, {-0.8f, 0.0f, -0.02f}, {-1.1f, 0.02f, 0.02f}, 0.045f, -1.0f, kTip, kNoUnderside, 0.35f},
        {"wingL", cone, {-0.8f, 0.0f, -0.1f}, {-1.12f, 0.02f, -0.14f}, 0.045f, -1.0f, kTip, kNoUnderside, 0.35f},
        {"wingL", cone, {-0.78f, 0.0f, -0.18f}, {-1.04f, 0.02f, -0.3f}, 0.045f, -1.0f, kTip, kNoUnderside, 0.35f},
        {"wingR", cone, {0.8f, 0.0f, -0.02f}, {1.1f, 0.02f, 0.02f}, 0.045f, -1.0f, kTip, kNoUnderside, 0.35f},
        {"wingR", cone, {0.8f, 0.0f, -0.1f}, {1.12f, 0.02f, -0.14f}, 0.045f, -1.0f, kTip, kNoUnderside, 0.35f},
        {"wingR", cone, {0.78f, 0.0f, -0.18f}, {1.04f, 0.02f, -0.3f}, 0.045f, -1.0f, kTip, kNoUnderside, 0.35f},
        // A white fan of a tail.
        {"tail", ellipsoid, {0.0f, 0.0f, 0.04f}, {0.0f, 0.0f, -0.3f}, 0.12f, -1.0f, kTail, kNoUnderside, 0.18f},
        // The hooked tip of the beak, and the yellow feet tucked under.
        {"beak", cone, {0.0f, -0.04f, 0.06f}, {0.0f, -0.08f, 0.05f}, 0.018f, -1.0f, kBeak},
        {"body", ellipsoid, {-0.05f, -0.1f, 0.3f}, {-0.05f, -0.13f, 0.1f}, 0.032f, -1.0f, kBeak},
        {"body", ellipsoid, {0.05f, -0.1f, 0.3f}, {0.05f, -0.13f, 0.1f}, 0.032f, -1.0f, kBeak},
    };
    // On the root, so it stays round the body's middle whatever a clip does.
    d.hitZones = {{HitZoneKind::body, "", {0.0f, 0.0f, 0.0f}, {0.45f, 0.3f, 0.45f}}};

    // Long slow beats with a glide at the top.
    CreatureClip fly{"flyNormal", 0.9f, WrapMode::loop, {}};
    birdPose(fly, 0.0f, {}, 0.0f, 25.0f);
    birdPose(fly, 0.3f, {}, 0.0f, 20.0f);
    birdPose(fly, 0.6f, {}, 0.0f, -25.0f);
    birdPose(fly, 0.9f, {}, 0.0f, 25.0f);

    // Nose down, wings thrown about.
    CreatureClip falling{"falling", 0.4f, WrapMode::loop, {}};
    birdPose(falling, 0.0f, {40.0f, 0.0f, 12.0f}, 25.0f, 60.0f, 15.0f);
    birdPose(falling, 0.2f, {40.0f, 0.0f, -12.0f}, 35.0f, 0.0f, -15.0f);
    birdPose(falling, 0.4f, {40.0f, 0.0f, 12.0f}, 25.0f, 60.0f, 15.0f);

    CreatureClip landing{"hitTheGround", 0.7f, WrapMode::once, {}};
    birdPose(landing, 0.0f, {40.0f, 0.0f, 0.0f}, 25.0f, 30.0f);
    birdPose(landing, 0.3f, {0.0f, 0.0f, 30.0f}, 45.0f, -10.0f);
    birdPose(landing, 0.7f, {0.0f, 0.0f, 60.0f}, 60.0f, -35.0f, -10.0f);

    d.clips = {fly, falling, landing};
    return d;
}

}  // namespace tl

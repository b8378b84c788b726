// The player's look settings: turn per pixel by zoom step, sensitivity and inverted look, and the left-handed buttons.
#include <cmath>
#include <optional>

#include "core/rifle_catalogue.hpp"
#include "level/night_vision_switch.hpp"
#include "platform/settings/settings.hpp"
#include "rig/player_look.hpp"
#include "rig/rig_fixture.hpp"

namespace tl::testing {
namespace {

constexpr float kSensitivity = 15.0f;  // the look controller's degrees per pixel per second

struct TurnCase {
    float baseFov;
    float stepFov;
    std::optional<float> multiplier;
    float turnPerPixel;  // degrees a second for one pixel of drag, unzoomed multiplier 1
};

TEST(ZoomTurn, TableOfFieldsOfViewAndMultipliers) {
    const TurnCase cases[] = {
        {60.0f, 60.0f, std::nullopt, 15.0f},
        {60.0f, 30.0f, std::nullopt, 7.5f},
        {60.0f, 10.0f, std::nullopt, 2.5f},
        {90.0f, 45.0f, std::nullopt, 7.5f},
        {60.0f, 30.0f, 0.8f, 12.0f},     // the player's own multiplier wins over the ratio
        {60.0f, 5.0f, 1.0f, 15.0f},
        {0.0f, 30.0f, std::nullopt, 15.0f},  // a view without a width turns as unzoomed
    };
    for (const TurnCase& c : cases) {
        EXPECT_NEAR(kSensitivity * zoomTurnMultiplier(c.baseFov, c.stepFov, c.multiplier), c.turnPerPixel, 1e-4f)
            << c.baseFov << " " << c.stepFov;
    }
}

// The picture spans the step's field of view, so the target's shift on screen is the turn over
// that field of view: the same for one pixel of drag at every step of every rifle.
TEST(ZoomTurn, ByDefaultADragMovesTheTargetTheSameOnScreenAtEveryStep) {
    const float unzoomed = kSensitivity / kUnzoomedFov;
    for (const RifleRecord& r : rifles()) {
        for (float magnification : r.handling.magnifications) {
            const float stepFov = stepFieldOfView(kUnzoomedFov, magnification);
            const float turn = kSensitivity * zoomTurnMultiplier(kUnzoomedFov, stepFov, std::nullopt);
            EXPECT_NEAR(turn / stepFov, unzoomed, 1e-5f) << r.name << " " << magnification << "x";
        }
    }
}

class PlayerLookTest : public RigFixture {
protected:
    Settings& settings() { return engine.system<Settings>(); }
    void equip(int weapon) {
        engine.prefs().setInt("Gun", weapon);
        load();
        frames(1);
    }
};

TEST_F(PlayerLookTest, SensitivityScalesTheTurnAndInvertingTurnsThePitchRound) {
    equip(0);  // no rifle: the multipliers stay 1
    struct Case {
        float sensitivity;
        bool invert;
        float yaw;    // after one frame of a (60, 60) pixel drag
        float pitch;
    };
    const float frameTurn = 60.0f * kSensitivity * kFrame;
    const Case cases[] = {{1.0f, false, frameTurn, -frameTurn},
                          {2.0f, false, 2 * frameTurn, -2 * frameTurn},
                          {0.5f, true, 0.5f * frameTurn, 0.5f * frameTurn}};
    for (const Case& c : cases) {
        settings().change([&](SettingsValues& v) {
            v.lookSensitivity = c.sensitivity;
            v.invertVertical = c.invert;
        });
        look().rotationX = look().rotationXtemp = look().rotationY = look().rotationYtemp = 0.0f;
        look().mouseDirection = {60.0f, 60.0f};
        engine.frame(kFrame);
        EXPECT_NEAR(look().rotationX, c.yaw, 1e-3f) << c.sensitivity;
        EXPECT_NEAR(look().rotationY, c.pitch, 1e-3f) << c.sensitivity;
    }
}

TEST_F(PlayerLookTest, ThePlayersMultiplierForAStepReplacesItsRatio) {
    equip(1);
    settings().change([](SettingsValues& v) { v.zoomMultipliers[2] = 0.9f; });  // IndexZoom 2: 30°
    holder().Zoom();
    frames(2);
    EXPECT_NEAR(look().sensitivityXMult, 0.9f, 1e-6f);
    // One step deeper (20°) is left to the game: its ratio to the unzoomed 60°.
    holder().ZoomAdjust(1);
    frames(2);
    EXPECT_NEAR(look().sensitivityXMult, 20.0f / 60.0f, 1e-6f);
}

// Screen rects in touch pixels (bottom-left origin), for one layout at one size.
struct Layout {
    Rect fire;
    Rect zoom;
    Rect goggles;
};

class LeftHandedTest : public PlayerLookTest {
protected:
    Layout layout(int width, int height, bool leftHanded) {
        settings().change([&](SettingsValues& v) { v.leftHanded = leftHanded; });
        engine.input().setScreenSize(width, height);
        frames(1);
        FPSInputController& c = controls();
        const Rect goggles = NightVisionSwitch::buttonRect(c.originalWidth);
        return {c.btn_GUITexture.screenRect(width, height), c.onScreen(c.zoomButtonRect(), width, height),
                c.onScreen(leftHanded ? mirroredAcross(goggles, c.originalWidth) : goggles, width, height)};
    }
};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect mirrorOnScreen(const Rect& r, int width) { return {static_cast<float>(width) - r.xMax(), r.y, r.width, r.height}; }

void expectNear(const Rect& a, const Rect& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.width, b.width, 1e-3f) << what;
    EXPECT_NEAR(a.height, b.height, 1e-3f) << what;
}

TEST_F(LeftHandedTest, ButtonsMirrorTheRightHandedOnesAndNeverOverlapAtThreeSizes) {
    equip(1);
    const int sizes[][2] = {{1024, 768}, {1920, 1080}, {480, 320}};
    for (const auto& size : sizes) {
        const int w = size[0];
        const int h = size[1];
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        const Layout right = layout(w, h, false);
        const Layout left = layout(w, h, true);
        expectNear(left.fire, mirrorOnScreen(right.fire, w), "fire");
        expectNear(left.zoom, mirrorOnScreen(right.zoom, w), "zoom");
        expectNear(left.goggles, mirrorOnScreen(right.goggles, w), "goggles");
        for (const Layout& l : {right, left}) {
            EXPECT_FALSE(overlap(l.fire, l.zoom));
            EXPECT_FALSE(overlap(l.fire, l.goggles));
            EXPECT_FALSE(overlap(l.zoom, l.goggles));
            for (const Rect& r : {l.fire, l.zoom, l.goggles}) {
                EXPECT_GE(r.x, 0.0f);
                EXPECT_LE(r.xMax(), static_cast<float>(w));
                EXPECT_GE(r.y, 0.0f);
                EXPECT_LE(r.yMax(), static_cast<float>(h));
            }
        }
    }
}

TEST_F(LeftHandedTest, TheLeftThumbFiresWhereTheRightOneAimed) {
    equip(1);
    seconds(0.5);  // the rifle is raised
    const Vec2 mirroredFire{1024.0f - kFireButton.x, kFireButton.y};
    tap(mirroredFire);
    frames(1);
    EXPECT_FALSE(FPSInputControllerState::firestatus) << "right-handed, the bottom left is open ground";
    settings().change([](SettingsValues& v) { v.leftHanded = true; });
    frames(1);
    down(mirroredFire);
    EXPECT_EQ(bulletsInFlight(), 1);
    EXPECT_TRUE(FPSInputControllerState::firestatus);
    up(mirroredFire);
    FPSInputControllerState::firestatus = false;
    tap(kFireButton);
    EXPECT_FALSE(FPSInputControllerState::firestatus) << "the old place fires no more";
}

}  // namespace
}  // namespace tl::testing

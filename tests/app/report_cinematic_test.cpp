// The report's bulletCamera and shot keys: null without a bullet camera or a hit, the camera's state and the last hit's figures, readable by expect lines.
#include <gtest/gtest.h>

#include <string>

#include "app/report.hpp"
#include "core/match_state.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/action_camera.hpp"
#include "rig/head_hit_zone.hpp"
#include "rig/look_controller.hpp"
#include "rig/weapon_holder.hpp"
#include "scenes/bullet_camera_rig.hpp"
#include "scenes/player_rig.hpp"

namespace tl {
namespace {

// Fires at a head-sized target on a flat range and reads the match report at chosen moments, with
// and without a bullet camera. The fixture builds the scene and lets it settle, then a test fires,
// advances a number of fixed 1/60 s frames and looks at the report. The same fields are also read
// through the check that expect lines use, so both ways in must agree. The frame counts matter:
// they place the reading during the bullet's flight or after the view has returned.
constexpr float kFrame = 1.0f / 60.0f;

class ReportCinematicTest : public ::testing::Test {
protected:
    // The registry is one instance for the whole process, so it is reset on both sides of a test
    // to keep values from leaking in or out.
    void SetUp() override { SharedStateRegistry::instance().resetAll(); }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    // Call this before fire or matches. The ASSERT inside leaves only this function when loading
    // fails; the test body goes on.
    void range(bool withCamera) {
        engine.prefs().setInt("Gun", 3);
        engine.scenes().add("Range", 0, [withCamera](Scene& scene) {
            SceneObject& ground = scene.createObject("Terrain");
            ground.transform().setPosition({-200.0f, 0.0f, -200.0f});
            // Four equal heights over 400 by 400, starting from -200, give flat ground at height 0
            // with the player in the middle.
            ground.addComponent<TerrainCollider>().setHeights(2, {400.0f, 400.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
            const PlayerRig rig = placePlayerRig(scene, Vec3(0.0f));
            if (withCamera) placeBulletCamera(scene, rig).PresetIndex = 0;
            SceneObject& head = scene.createObject("Head");
            head.transform().setPosition({0.0f, 1.6f, 40.0f});
            head.addComponent<BoxCollider>().size = Vec3(0.5f);
            head.addComponent<Hit_Head>();
        });
        ASSERT_TRUE(engine.loadSceneNow("Range"));
        // Set after the load, so it overwrites whatever loading left there.
        GUI_ControllerState::gameover = false;
        frames(30);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    void fire() {
        // Dereferences the player's components and "Head" unchecked, so the range must be loaded.
        engine.scene().findComponent<FPSController>()->aimViewAt(*engine.scene().find("Head"));
        engine.scene().findComponent<GunHanddle>()->Shoot();
    }
    bool matches(const std::string& field, const script::MatchValue& value) {
        // An unknown field and a wrong value both give false; a test that must tell them apart
        // asks for found directly.
        const FieldCheck check = checkMatchField(engine, field, value);
        return check.found && check.matches;
    }

    Engine engine;
};

TEST_F(ReportCinematicTest, WithoutABulletCameraBothKeysAreNull) {
    range(false);
    fire();
    frames(60);
    const auto report = buildReport(engine);
    EXPECT_TRUE(report["bulletCamera"].is_null());
    EXPECT_TRUE(report["shot"].is_null());
    // A field under a null key counts as not found, rather than as a mismatch.
    EXPECT_FALSE(checkMatchField(engine, "shot.distance", script::MatchValue(40.0)).found);
}

TEST_F(ReportCinematicTest, TheCameraShowsItsStateAndTheShotItsFigures) {
    range(true);
    auto report = buildReport(engine);
    EXPECT_EQ(report["bulletCamera"]["inAction"], false);
    EXPECT_EQ(report["bulletCamera"]["preset"], "");
    EXPECT_EQ(report["bulletCamera"]["PresetIndex"], 0);
    EXPECT_DOUBLE_EQ(report["bulletCamera"]["physicsStep"].get<double>(), 0.02);
    EXPECT_TRUE(report["shot"].is_null()) << "no hit yet";

    fire();
    // Eight frames are about 0.13 s: the hit is already in the report, but the action camera still
    // has the view and the shot is not yet visible.
    frames(8);
    report = buildReport(engine);
    EXPECT_EQ(report["bulletCamera"]["inAction"], true);
    EXPECT_EQ(report["bulletCamera"]["preset"], "AP_FastHit");
    EXPECT_EQ(report["camera"], "ActionCamera");
    EXPECT_EQ(report["shot"]["zone"], "head");
    EXPECT_EQ(report["shot"]["visible"], false);
    const double distance = report["shot"]["distance"].get<double>();
    // The box is centred 40 away and 0.5 deep, so its near face is at 40 - 0.25 = 39.75; the
    // tolerance allows for the muzzle's offset from the origin.
    EXPECT_NEAR(distance, 39.75, 0.4);
    EXPECT_TRUE(matches("shot.distance", script::MatchValue(distance)));
    EXPECT_TRUE(matches("shot.zone", script::MatchValue(std::string("head"))));
    EXPECT_TRUE(matches("bulletCamera.inAction", script::MatchValue(true)));
    EXPECT_FALSE(matches("shot.zone", script::MatchValue(std::string("body"))));

    // 78 frames after the shot, 1.3 s, the player's camera has the view again and the figures are
    // shown.
    frames(70);
    report = buildReport(engine);
    EXPECT_EQ(report["camera"], "FPSCamera");
    EXPECT_EQ(report["shot"]["visible"], true);
    EXPECT_GT(report["shot"]["flight"].get<double>(), 0.0);
}

}  // namespace
}  // namespace tl

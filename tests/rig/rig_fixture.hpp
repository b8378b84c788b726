// A small range for rig tests: the rig with seven rifles and a bullet template, touch helpers, frame stepping.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/match_state.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/character_motor.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/bullet.hpp"
#include "rig/look_controller.hpp"
#include "rig/touch_controls.hpp"
#include "rig/gun.hpp"
#include "rig/weapon_holder.hpp"

namespace tl::testing {

/// Clip lengths of the fixture's rifles, seconds.
inline constexpr float kBoltClip = 0.6f;
// buildRig gives both lengths to every rifle, so a test can wait on these constants rather than on
// numbers of its own.
inline constexpr float kReloadClip = 1.0f;

// SetUp only prepares state and settings; a test or a derived fixture calls load when it wants the
// range, after any settings the scene should start with. Touch helpers take screen pixels from the
// top left and run one frame per event, so results can be read straight after the call.
class RigFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// The fire button, screen pixels with a top-left origin (1024 × 768 screen).
    static constexpr Vec2 kFireButton{900.0f, 650.0f};
    /// Centre of the zoom button (design 1024 × 768 is the screen here).
    static constexpr Vec2 kZoomButton{100.0f, 484.0f};

    // The reset has to come first: it would put gameover back to its default, and the rig would
    // then act as if no run were on.
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        GUI_ControllerState::gameover = false;
        engine.prefs().setInt("FX", 1);
        engine.prefs().setInt("Gun", 1);
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    /// Builds the range with the rig at the origin (eyes 1.6 above the ground, looking along +z) plus `extra`.
    void load(std::function<void(Scene&)> extra = {}) {
        // The builder holds its own copy of extra because it runs again whenever a test reloads
        // "Range", long after load has returned.
        engine.scenes().add("Range", 0, [extra](Scene& scene) {
            // The rig is built before extra runs, so extra can find "Player" and change its
            // components before their first frame.
            buildRig(scene);
            if (extra) extra(scene);
        });
        // No frame has run yet when load returns; the caller steps the engine itself.
        ASSERT_TRUE(engine.loadSceneNow("Range"));
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number does
    // not lose one: 0.5 s gives 30.5, cut to 30 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // The event is queued first and the frame then consumes it. To land two events in the same
    // frame, queue one straight on engine.input() and use a helper for the other. Fingers that are
    // down together need different ids.
    void down(Vec2 p, int id = 1) {
        engine.input().pointerDown(id, p);
        engine.frame(kFrame);
    }
    void move(Vec2 p, int id = 1) {
        engine.input().pointerMove(id, p);
        engine.frame(kFrame);
    }
    void up(Vec2 p, int id = 1) {
        engine.input().pointerUp(id, p);
        engine.frame(kFrame);
    }
    // Press and release fall in two separate frames, so the controls see both.
    void tap(Vec2 p) {
        down(p);
        up(p);
    }

    SceneObject& player() { return *engine.scene().find("Player"); }
    FPSController& look() { return *player().getComponent<FPSController>(); }
    GunHanddle& holder() { return *player().getComponent<GunHanddle>(); }
    FPSInputController& controls() { return *player().getComponent<FPSInputController>(); }
    Camera& camera() { return *engine.scene().find("Player/FPSCamera")->getComponent<Camera>(); }
    // The rifles start inactive and an ordinary find could miss them. The number runs from 1 to 7,
    // as buildRig names them.
    Gun& gun(int number) {
        return *engine.scene().findIncludingInactive("Rifle" + std::to_string(number))->getComponent<Gun>();
    }
    /// Bullets spawned and not yet gone.
    int bulletsInFlight() {
        // The template is called "Bullet" too, but it is inactive and so not counted. Rounds
        // already marked for destruction are left out although they may still be in the list:
        // three rounds with one of them marked count as 2.
        int count = 0;
        for (const auto& object : engine.scene().objects()) {
            if (object->name() == "Bullet" && object->activeSelf() && !object->destroyPending()) ++count;
        }
        return count;
    }

    // Being static, it can be called from a scene builder that has only its Scene and captures
    // nothing of the fixture.
    static SceneObject& target(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size) {
        SceneObject& made = scene.createObject(name);
        made.transform().setPosition(position);
        made.addComponent<BoxCollider>().size = size;
        return made;
    }

    Engine engine;

private:
    // Order matters here: the bullet and the view must exist before the rifles, since each gun
    // keeps pointers to both.
    static void buildRig(Scene& scene) {
        SceneObject& ground = scene.createObject("Terrain");
        ground.transform().setPosition({-200.0f, 0.0f, -200.0f});
        // Two by two samples of height 0 span 400 by 400 units from (-200, -200), which gives flat
        // ground with the rig in the middle.
        ground.addComponent<TerrainCollider>().setHeights(2, {400.0f, 400.0f}, {0.0f, 0.0f, 0.0f, 0.0f});

        SceneObject& bullet = scene.createObject("Bullet");
        bullet.setTag("Bullet");
        bullet.setLayer(4);
        auto& body = bullet.addComponent<RigidBody>();
        body.mass = 0.05f;
        body.useGravity = false;
        bullet.addComponent<AS_Bullet>();
        // Switched off, the template stays where it is and serves only as the model for the guns'
        // rounds.
        bullet.setActive(false);

        SceneObject& rig = scene.createObject("Player");
        rig.setTag("Player");
        // Height 1 here and 0.6 for the view below it put the eyes at 1.6.
        rig.transform().setPosition({0.0f, 1.0f, 0.0f});
        rig.addComponent<CharacterMotor>();
        SceneObject& view = scene.createObject("FPSCamera", &rig.transform());
        view.transform().setLocalPosition({0.0f, 0.6f, 0.0f});
        view.setTag("MainCamera");
        view.addComponent<Camera>().nearClip = 0.1f;
        SceneObject& weaponView = scene.createObject("GunView", &view.transform());
        weaponView.addComponent<Camera>().depth = 1.0f;

        auto& look = rig.addComponent<FPSController>();
        look.GunView = weaponView.getComponent<Camera>();
        auto& holder = rig.addComponent<GunHanddle>();
        auto& controls = rig.addComponent<FPSInputController>();
        controls.btn_Textures = {makeTexture("fire", 100, 100), makeTexture("fire_pressed", 100, 100)};
        // Entry 0 is the released look and entry 1 the pressed one; tests tell them apart by
        // texture name.
        controls.btn_GUITexture.texture = controls.btn_Textures[0];
        // The centre of this rect is (900, 650), the point kFireButton presses. Move one and the
        // other has to follow.
        controls.fireButtonRect = {850.0f, 600.0f, 100.0f, 100.0f};
        controls.zoomButton.name = "zoom";

        for (int number = 1; number <= 7; ++number) {
            SceneObject& rifle = scene.createObject("Rifle" + std::to_string(number), &rig.transform());
            rifle.transform().setLocalPosition({0.2f, 0.3f, 0.4f});
            auto& clips = rifle.addComponent<ClipPlayer>();
            clips.addClip(std::make_shared<AnimationClip>("Idle", 1.0f, WrapMode::loop));
            clips.addClip(std::make_shared<AnimationClip>("Shoot", 0.2f, WrapMode::once));
            clips.addClip(std::make_shared<AnimationClip>("Bolt", kBoltClip, WrapMode::once));
            clips.addClip(std::make_shared<AnimationClip>("Reload", kReloadClip, WrapMode::once));
            auto& g = rifle.addComponent<Gun>();
            // All seven guns share one bullet template and one view, so a change to either reaches
            // every rifle.
            g.Bullets = &bullet;
            g.NormalCamera = &view;
            g.ZoomFOVLists = {60.0f, 40.0f, 30.0f, 20.0f, 10.0f};
            // Every rifle starts put away, with both its flag and its object off.
            g.Active = false;
            rifle.setActive(false);
            // Guns are added in order of their number, so Rifle1 is entry 0 and Rifle7 entry 6.
            holder.Guns.emplace_back(&g);
        }
    }
};

}  // namespace tl::testing

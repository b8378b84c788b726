// The rig's range with a bullet camera: the action camera and its four presets, the shot card, and a stag of two zones at 30 m.
#pragma once

#include <string>

#include "platform/audio/audio_listener.hpp"
#include "rig/action_camera.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/bullet_follow_preset.hpp"
#include "rig/fast_hit_preset.hpp"
#include "rig/head_hit_zone.hpp"
#include "rig/hit_slow_preset.hpp"
#include "rig/rig_fixture.hpp"
#include "rig/shot_card.hpp"
#include "rig/slow_hit_preset.hpp"

namespace tl::testing {

enum PresetSlot { kFastHit = 0, kHitSlow = 1, kSlowHit = 2, kBulletFollow = 3 };

class BulletCameraFixture : public RigFixture {
protected:
    /// Where the stag stands, facing the hunter.
    static constexpr Vec3 kStagAt{0.0f, 0.0f, 30.0f};
    /// Where the action camera waits before any cut.
    static constexpr Vec3 kCameraRest{3.0f, 2.0f, 0.0f};

    /// The range with the bullet camera forcing preset `preset` (−1: at random), plus `extra`.
    void loadWithCamera(int preset, std::function<void(Scene&)> extra = {}) {
        engine.prefs().setInt("Gun", 3);
        load([preset, extra](Scene& scene) {
            placeCamera(scene, preset);
            placeStag(scene);
            if (extra) extra(scene);
        });
        // The rifle comes up.
        seconds(0.5);
    }

    static void placeCamera(Scene& scene, int preset) {
        SceneObject& holder = scene.createObject("ActionCamera");
        holder.transform().setPosition(kCameraRest);
        holder.addComponent<Camera>().setEnabled(false);
        holder.addComponent<AudioListener>().setEnabled(false);
        auto& director = holder.addComponent<AS_ActionCamera>();
        director.ActionPresets = {&holder.addComponent<AP_FastHit>(), &holder.addComponent<AP_HitSlowPreset>(),
                                  &holder.addComponent<AP_SlowHitPreset>(),
                                  &holder.addComponent<AP_BulletFollowPreset>()};
        director.PresetIndex = preset;
        holder.addComponent<ShotCard>();
    }

    static void placeStag(Scene& scene) {
        SceneObject& stag = scene.createObject("Stag");
        stag.transform().setPosition(kStagAt);
        stag.transform().setRotation(euler(0.0f, 180.0f, 0.0f));
        SceneObject& body = scene.createObject("StagBody", &stag.transform());
        body.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        body.addComponent<BoxCollider>().size = {1.2f, 1.0f, 2.0f};
        body.addComponent<Hit_Body>().RootObject = &stag;
        SceneObject& head = scene.createObject("StagHead", &stag.transform());
        head.transform().setLocalPosition({0.0f, 1.8f, 1.2f});
        head.addComponent<BoxCollider>().size = Vec3(0.5f);
        head.addComponent<Hit_Head>().RootObject = &stag;
    }

    AS_ActionCamera& director() { return *engine.scene().findComponent<AS_ActionCamera>(); }
    Camera& actionCamera() { return *engine.scene().find("ActionCamera")->getComponent<Camera>(); }
    AudioListener& actionEars() { return *engine.scene().find("ActionCamera")->getComponent<AudioListener>(); }
    Camera& weaponView() { return *engine.scene().find("Player/FPSCamera/GunView")->getComponent<Camera>(); }
    ShotCard& card() { return *engine.scene().findComponent<ShotCard>(); }
    SceneObject& stagHead() { return *engine.scene().find("StagHead"); }
    SceneObject& stagBody() { return *engine.scene().find("StagBody"); }

    /// Aims at `name` and fires one round.
    void fireAt(const std::string& name) {
        look().aimViewAt(*engine.scene().find(name));
        ASSERT_TRUE(holder().CurrentGun);
        holder().Shoot();
    }
    /// Frames until no round flies (at most `limit`); the frames run.
    int untilLanded(int limit = 240) {
        int run = 0;
        while (bulletsInFlight() > 0 && run < limit) {
            frames(1);
            ++run;
        }
        return run;
    }
};

}  // namespace tl::testing

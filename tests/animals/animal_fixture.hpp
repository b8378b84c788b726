// Fixture for animal tests: an engine with the game's scenes, frame stepping in game time, the fire button, aiming and lookups.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/view_aimer.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl::testing {

class AnimalFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// The rig's fire button, screen pixels with a top-left origin (1024 × 768 screen).
    static constexpr Vec2 kFireButton{904.0f, 648.0f};

    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        if (startWithSoundEffects()) engine.prefs().setInt("FX", 1);
        engine.prefs().setInt("Gun", 3);
        registerScenes(engine.scenes());
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
    /// "FX" = 1 is stored at the start unless a test wants it absent.
    virtual bool startWithSoundEffects() const { return true; }

    /// Loads a scene of the catalogue ("StagRange" …).
    void load(const std::string& name) { ASSERT_TRUE(engine.loadSceneNow(name)) << name; }

    /// Loads a scene of flat ground (base at 0, 400 × 400 around the origin) with the run
    /// live, plus whatever `build` adds.
    void loadFlat(std::function<void(Scene&)> build) {
        engine.scenes().add("AnimalTestGround", 99, [build](Scene& scene) {
            SceneObject& ground = scene.createObject("Terrain");
            ground.transform().setPosition({-200.0f, 0.0f, -200.0f});
            ground.addComponent<TerrainCollider>().setHeights(2, {400.0f, 400.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
            if (build) build(scene);
        });
        ASSERT_TRUE(engine.loadSceneNow("AnimalTestGround"));
        GUI_ControllerState::gameover = false;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    /// Runs frames until `s` seconds of real frame time have passed (game time at scale 1).
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    /// Runs frames until `done` holds or `limit` seconds have passed; false when it never held.
    bool runUntil(const std::function<bool()>& done, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0 + 0.5); ++i) {
            if (done()) return true;
            engine.frame(kFrame);
        }
        return done();
    }

    /// Presses and releases the fire button over two frames.
    void tapFire() {
        engine.input().pointerDown(1, kFireButton);
        engine.frame(kFrame);
        engine.input().pointerUp(1, kFireButton);
        engine.frame(kFrame);
    }
    /// Turns the player's view at the object at `path` ("StagA/body/neck/head").
    void aim(const std::string& path) {
        SceneObject* target = engine.scene().find(path);
        ASSERT_NE(target, nullptr) << path;
        for (ViewAimer* aimer : engine.scene().findComponents<ViewAimer>()) {
            aimer->aimViewAt(*target);
            return;
        }
        FAIL() << "no player view to aim";
    }
    void shoot(const std::string& path) {
        aim(path);
        tapFire();
    }

    SceneObject& object(const std::string& path) {
        SceneObject* found = engine.scene().find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T>
    T& behaviour(const std::string& name) {
        T* found = object(name).getComponent<T>();
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    Vec3 position(const std::string& name) { return object(name).transform().position(); }
    float flatDistance(const std::string& a, const std::string& b) {
        Vec3 d = position(a) - position(b);
        d.y = 0.0f;
        return glm::length(d);
    }

    /// How often `clip` was started on the recording audio backend.
    int played(const std::string& clip) {
        const NullAudioBackend* recorder = engine.system<AudioSystem>().nullBackend();
        return recorder ? recorder->starts(clip) : 0;
    }
    int logged(const std::string& line) {
        int count = 0;
        for (const LogLine& l : engine.log().lines()) count += l.text == line ? 1 : 0;
        return count;
    }

    Engine engine;
};

}  // namespace tl::testing

// A one-joint rig with a clip player, in a scene of its own, shared by the animation tests.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/animation/clip_player.hpp"
#include "platform/scene/engine.hpp"

namespace tl::testing {

/// A clip of `length` seconds that holds the joint "arm" at `armPosition`.
inline std::shared_ptr<AnimationClip> holdClip(const char* name, float length, WrapMode wrap, const Vec3& armPosition) {
    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    clip->addPositionKey("arm", 0.0f, armPosition);
    return clip;
}

/// A clip of 1 s that raises "arm" from y 0 to y 1.
inline std::shared_ptr<AnimationClip> raiseClip(const char* name, WrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, wrap);
    clip->addPositionKey("arm", 0.0f, Vec3(0.0f));
    clip->addPositionKey("arm", 1.0f, Vec3(0.0f, 1.0f, 0.0f));
    return clip;
}

class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Rig", 0, [](Scene& scene) {
            auto& rig = scene.createObject("rig");
            scene.createObject("arm", &rig.transform());
            auto& player = rig.addComponent<ClipPlayer>();
            player.addClip(holdClip("idle", 1.0f, WrapMode::loop, Vec3(1.0f, 0.0f, 0.0f)));
            player.addClip(holdClip("walk", 2.0f, WrapMode::loop, Vec3(0.0f, 0.0f, 1.0f)));
            player.addClip(raiseClip("raise", WrapMode::once));
        });
        ASSERT_TRUE(engine.loadSceneNow("Rig"));
    }

    SceneObject& rig() { return *engine.scene().find("rig"); }
    ClipPlayer& player() { return *rig().getComponent<ClipPlayer>(); }
    Vec3 arm() { return engine.scene().find("rig/arm")->transform().localPosition(); }
    /// Frames of `step` seconds until `seconds` have passed.
    void run(float seconds, float step = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) engine.frame(step);
    }

    Engine engine;
};

}  // namespace tl::testing

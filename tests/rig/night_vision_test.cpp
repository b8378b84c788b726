// Night vision and the rig extras: the image effect and its parameters, the turntable, the orbit camera.
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/image_effects.hpp"
#include "platform/render/render_image.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/orbit_camera.hpp"
#include "rig/night_vision.hpp"
#include "rig/weapon_turntable.hpp"

namespace tl {
namespace {

// Each test fills an empty scene through load, which also runs its first frame, and then steps the
// engine by hand at sixty frames a second. The expected values come from the engine's own clock
// and from the number of frames run, so the frame that load runs has to be counted in. Shared
// state is static and outlives the engine of a test, which is why it is reset before and after
// each one.
class ExtrasTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
    // The scene has already lived one frame when this returns. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void load(std::function<void(Scene&)> build) {
        engine.scenes().add("Extras", 0, std::move(build));
        ASSERT_TRUE(engine.loadSceneNow("Extras"));
        engine.frame(kFrame);
    }
    Engine engine;
};

TEST_F(ExtrasTest, NightVisionTurnsThePictureGreenWhileEnabledAndItsTimeMoves) {
    load([](Scene& scene) {
        SceneObject& view = scene.createObject("View");
        view.addComponent<Camera>();
        auto& effect = view.addComponent<NightVision>();
        effect.luminence = {0.2f, 0.8f, 0.2f, 1.0f};
    });
    SceneObject& view = *engine.scene().find("View");
    auto& effect = *view.getComponent<NightVision>();
    ASSERT_TRUE(effect.mat);
    // All four parts of lum take 0.8, the green of luminence; its alpha of 1 does not get in.
    EXPECT_EQ(effect.mat->getVector("lum"), Vec4(0.8f));
    EXPECT_FLOAT_EQ(effect.mat->getFloat("noiseFactor"), 0.005f);

    // The picture starts with more red (0.5) than green (0.2), so green can only come out ahead if
    // the effect has recoloured it.
    RenderImage picture(4, 4, Vec4(0.5f, 0.2f, 0.2f, 1.0f));
    RenderImage shown;
    runImageEffects(view, picture, shown);
    EXPECT_GT(shown.at(1, 1).y, shown.at(1, 1).x);
    const float firstTime = effect.mat->getFloat("time");
    engine.frame(kFrame);
    runImageEffects(view, picture, shown);
    EXPECT_NE(effect.mat->getFloat("time"), firstTime);
    // The time value is a sine of clock times frame length. At 1/60 s a frame its argument grows
    // by only 1/3600 each frame, so the check above asks for any difference at all, not for a
    // visible one.
    EXPECT_FLOAT_EQ(effect.mat->getFloat("time"),
                    std::sin(static_cast<float>(engine.time().time) * engine.time().deltaTime));

    // Switched off, the effect must hand the source through untouched, not leave the last green
    // result in shown.
    effect.setEnabled(false);
    runImageEffects(view, picture, shown);
    EXPECT_EQ(shown.at(1, 1), picture.at(1, 1));
}

TEST_F(ExtrasTest, TheTurntableTurnsInGameTimeAndStopsWhenPaused) {
    load([](Scene& scene) { scene.createObject("Rifle").addComponent<Weapon_Rotation>(); });
    const Transform& rifle = engine.scene().find("Rifle")->transform();
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    // One frame from load and thirty from the loop make 31, so at 100 degrees a second the rifle
    // stands at about 51.67 degrees.
    EXPECT_NEAR(eulerAngles(rifle.rotation()).y, 100.0f * 31.0f / 60.0f, 0.01f);
    const Quat before = rifle.rotation();
    // Frames go on running at time scale 0, but game time stands still, so a turn measured in game
    // time adds nothing.
    engine.time().timeScale = 0.0f;
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    EXPECT_LT(angleBetween(before, rifle.rotation()), 1e-3f);
}

TEST_F(ExtrasTest, TheOrbitCameraCirclesTheTaggedTargetAFixedStepAFrame) {
    load([](Scene& scene) {
        SceneObject& animal = scene.createObject("Animal");
        animal.setTag("0");
        animal.transform().setPosition({10.0f, 0.0f, 5.0f});
        scene.createObject("Orbit").addComponent<Cameramove_New>();
    });
    // Paused, it still turns: the step is per frame.
    engine.time().timeScale = 0.0f;
    // With the frame from load this makes 60 steps; 12 degrees over 60 frames is 0.2 a frame.
    for (int i = 0; i < 59; ++i) engine.frame(kFrame);
    auto& orbit = *engine.scene().find("Orbit")->getComponent<Cameramove_New>();
    EXPECT_NEAR(orbit.x, 12.0f, 1e-3f);
    const Transform& camera = engine.scene().find("Orbit")->transform();
    const Quat r = euler(37.0f, orbit.x, 0.0f);
    // The camera sits 1 up and 7 back from the target, and that offset is turned by the same pitch
    // of 37 and yaw of 12 as the camera itself. The target stands away from the origin so that a
    // circle around the origin would fail here.
    EXPECT_LT(glm::distance(camera.position(), Vec3(10.0f, 0.0f, 5.0f) + r * Vec3(0.0f, 1.0f, -7.0f)), 1e-4f);
    EXPECT_LT(angleBetween(camera.rotation(), r), 1e-2f);
    EXPECT_EQ(Cameramove_NewState::target.get(), engine.scene().find("Animal"));
}

}  // namespace
}  // namespace tl

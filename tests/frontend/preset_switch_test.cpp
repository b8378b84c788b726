// HowTo: the F key steps the bullet camera's preset index 0, 1, 2, then back to random (−1), and so on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/preset_switch.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/action_camera.hpp"
#include "rig/fast_hit_preset.hpp"
#include "rig/hit_slow_preset.hpp"
#include "rig/slow_hit_preset.hpp"

namespace tl {
namespace {

// Drives a scene with a preset-switching component, first with a bullet camera present and then
// without one. A test loads the scene and presses F through the engine's input, and a frame runs
// before the camera's index and the shown name are compared. The shared state is reset before and
// after a test because it outlives the engine object. The name must follow the index: −1 reads
// "Random Presets", 2 reads "Preset 2".
constexpr float kFrame = 1.0f / 60.0f;

class PresetSwitchTest : public ::testing::Test {
protected:
    void SetUp() override { SharedStateRegistry::instance().resetAll(); }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    void load(bool withCamera) {
        engine.scenes().add("Scene", 0, [withCamera](Scene& scene) {
            if (withCamera) {
                SceneObject& holder = scene.createObject("ActionCamera");
                auto& director = holder.addComponent<AS_ActionCamera>();
                // Three presets fix the range the key walks through: indices 0 to 2, so the fourth
                // press from −1 wraps back to −1.
                director.ActionPresets = {&holder.addComponent<AP_FastHit>(), &holder.addComponent<AP_HitSlowPreset>(),
                                          &holder.addComponent<AP_SlowHitPreset>()};
            }
            scene.createObject("HowTo").addComponent<HowTo>();
        });
        ASSERT_TRUE(engine.loadSceneNow("Scene"));
        engine.frame(kFrame);
    }
    void pressF() {
        engine.input().keyDown(Key::f);
        engine.frame(kFrame);
    }
    HowTo& howTo() { return *engine.scene().findComponent<HowTo>(); }

    Engine engine;
};

TEST_F(PresetSwitchTest, FStepsThroughThePresetsAndBackToRandom) {
    load(true);
    AS_ActionCamera& camera = *engine.scene().findComponent<AS_ActionCamera>();
    ASSERT_EQ(camera.PresetIndex, -1);
    EXPECT_EQ(howTo().presetname, "Random Presets");
    // The walk starts at −1, so five presses cover the whole cycle and one step beyond it, which
    // shows that random leads on to 0 again.
    const std::vector<int> indices{0, 1, 2, -1, 0};
    const std::vector<std::string> names{"Preset 0", "Preset 1", "Preset 2", "Random Presets", "Preset 0"};
    for (size_t i = 0; i < indices.size(); ++i) {
        pressF();
        EXPECT_EQ(camera.PresetIndex, indices[i]) << "press " << i + 1;
        EXPECT_EQ(howTo().presetname, names[i]) << "press " << i + 1;
    }
    // A frame without the key steps nothing, and a press steps once however often the GUI runs.
    engine.frame(kFrame);
    EXPECT_EQ(camera.PresetIndex, 0);
    pressF();
    engine.repeatGuiPass();
    EXPECT_EQ(camera.PresetIndex, 1);
}

TEST_F(PresetSwitchTest, WithoutABulletCameraTheKeyDoesNothing) {
    load(false);
    // With no camera to step, the press must neither fail nor change the shown name.
    pressF();
    EXPECT_EQ(howTo().presetname, "Random Presets");
}

}  // namespace
}  // namespace tl

// HowTo: reads the F key in the GUI pass and steps the scene's bullet camera to its next preset.
#include "frontend/preset_switch.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/action_camera.hpp"

namespace tl {

void HowTo::onGui() {
    // The key first: looking for the camera walks the scene, and nearly every pass has no press.
    if (!input().keyPressed(Key::f) || stepTaken_) return;
    AS_ActionCamera* camera = scene().findComponent<AS_ActionCamera>();
    if (!camera) return;
    stepTaken_ = true;
    ++camera->PresetIndex;
    presetname = "Preset " + std::to_string(camera->PresetIndex);
    if (camera->PresetIndex >= static_cast<int>(camera->ActionPresets.size())) {
        camera->PresetIndex = -1;
        presetname = "Random Presets";
    }
}

}  // namespace tl

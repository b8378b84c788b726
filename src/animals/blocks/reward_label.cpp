// The reward label.
#include "animals/blocks/reward_label.hpp"

#include <string>

#include "animals/blocks/screen_text.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

SceneObject& spawnRewardLabel(Scene& scene, const SceneObject& labelTemplate, std::string_view text) {
    SceneObject& label = scene.spawn(labelTemplate);
    // A template without a ScreenText still yields a label, just with no text set. The text is
    // copied, so `text` need not outlive the call.
    if (auto* element = label.getComponentInChildren<ScreenText>(true)) element->text = std::string(text);
    return label;
}

}  // namespace tl

// The first active view aimer of the scene turns the view; objects are found by name.
#include "app/view_aim.hpp"

#include "platform/scene/view_aimer.hpp"

namespace tl {

bool aimPlayerView(Scene& scene, const std::string& target, std::string& error) {
    SceneObject* object = scene.find(target);
    if (!object) {
        error = "no active object named \"" + target + "\" in scene \"" + scene.name() + "\"";
        return false;
    }
    for (const auto& candidate : scene.objects()) {
        if (!candidate->activeInHierarchy()) continue;
        for (const auto& component : candidate->components()) {
            if (auto* aimer = dynamic_cast<ViewAimer*>(component.get()); aimer && component->isActiveAndEnabled()) {
                aimer->aimViewAt(*object);
                return true;
            }
        }
    }
    error = "scene \"" + scene.name() + "\" has no player view to turn";
    return false;
}

}  // namespace tl

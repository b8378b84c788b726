// Tag-path roaming: finding the stops and comparing positions.
#include "animals/blocks/tag_path_roaming.hpp"

namespace tl {

std::string stopTag(int number) { return "target" + std::to_string(number); }

SceneObject* findStop(const Scene& scene, int number) { return scene.findWithTag(stopTag(number)); }

bool samePosition(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    // Both sides are squared, which gives the same answer as comparing lengths without a square
    // root.
    return glm::dot(d, d) < kEpsilon * kEpsilon;
}

void fadeToTravel(SceneObject* animated, std::string_view clip) {
    // Without a model only the fade is skipped; `roamStep` still moves the behaviour's own object.
    if (!animated) return;
    if (auto* clips = animated->getComponent<ClipPlayer>()) clips->crossFade(clip, kRoamingFade);
}

}  // namespace tl

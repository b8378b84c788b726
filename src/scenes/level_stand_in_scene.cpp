// The stand-in level scene: hills, sky and the player's rig around the mission pieces.
#include "scenes/level_stand_in_scene.hpp"

#include "level/level_hud_set.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/outdoor_backdrop.hpp"
#include "scenes/player_rig.hpp"

namespace tl {

void buildLevelStandIn(Scene& scene) {
    const Backdrop backdrop = placeOutdoorBackdrop(scene, SkyLook::day, static_cast<uint64_t>(scene.buildIndex()) + 1);
    placePlayerRig(scene, groundPoint(backdrop, 0.0f, 0.0f));
    placeLevelHudSet(scene);
}

}  // namespace tl

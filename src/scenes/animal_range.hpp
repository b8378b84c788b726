// An animal family's range: a live hunt on gentle hills with the rig, kill counter, reward label and death sound.
#pragma once

#include <cstdint>

#include "scenes/hunt_ground.hpp"

namespace tl {

/// The terrain of the ranges: 257 samples a side over 400 units, hills of about 3 units.
HillsShape rangeHills();

/// Places the range: ground of `rangeHills()` with the hunter at the origin looking along +z,
/// "KillCounter" (DragonCounter) and a component that makes the run live at once, since a
/// range has no start panel.
HuntGround placeAnimalRange(Scene& scene, SkyLook look = SkyLook::day, uint64_t seed = 7);

}  // namespace tl

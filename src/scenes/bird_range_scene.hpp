// "BirdRange": ducks and eagles of every class over a live range, and the placers that put one of each class on any scene.
#pragma once

#include "scenes/hunt_ground.hpp"

namespace tl {

class Scene;

/// Each builds a "duck" or "eagle" creature at the placement's first waypoint (in the
/// air, where the scene put that point) with the class's behaviour on its root: the root
/// is its `Myself` or `myTransform` and its `myobject`, and `falltogroud` is the kind's
/// "falling" clip, so a shot bird drops on the frame of the hit. The roaming birds tour
/// the scene's stops tagged "target1" … "target3" at their own height; the circling
/// birds fly the four waypoints; the waiting duck's loop is the four waypoints.
Creature placeRoamingDuck(Scene& scene, const PatrolPlacement& placement);
Creature placeRoamingEagle(Scene& scene, const PatrolPlacement& placement);
Creature placeCirclingDuck(Scene& scene, const PatrolPlacement& placement);
Creature placeCirclingEagle(Scene& scene, const PatrolPlacement& placement);
Creature placeWaitingDuck(Scene& scene, const PatrolPlacement& placement);

/// Birds the range counts, and so its kill target (the waiting duck never counts).
inline constexpr int kBirdRangeKills = 7;

/// The live range, its kill target set to every counted bird: "RoamingDuckA",
/// "RoamingDuckB" (Duck_Controller), "RoamingEagleA", "RoamingEagleB" (Eagle_Controller),
/// all round the stops "target1" … "target3" at heights of 8 to 18; "CirclingDuckA",
/// "CirclingDuckB" (Duck_ControllerNew) and "CirclingEagle" (Eagle_controllerNew), each on
/// four waypoints "<name>_1" … "<name>_4" at different heights ("CirclingDuckA" within 20
/// units of the hunter, where a bullet meets it on the frame it is fired); "WaitingDuck" (DuckFly),
/// sitting on the ground below its loop. Each bird's body zone is "<name>/<name>",
/// round its root.
void buildBirdRangeScene(Scene& scene);

}  // namespace tl

// "SmallGameRange": rabbits and boars of every class on a live range, and the placers that put one of each class on any scene.
#pragma once

#include "scenes/hunt_ground.hpp"

namespace tl {

class Scene;

/// Each builds a "rabbit" or "boar" creature at the placement's first waypoint with the
/// class's behaviour on its root (its `myTransform` or `Myself`), the placement's death
/// sound, and the waypoints in visiting order where the class patrols. The roaming
/// rabbit tours the scene's stops tagged "target1" … "target3" instead.
Creature placeRoamingRabbit(Scene& scene, const PatrolPlacement& placement);
Creature placePatrolRabbit(Scene& scene, const PatrolPlacement& placement);
Creature placeIdleRabbit(Scene& scene, const PatrolPlacement& placement);
Creature placeWalkingBoar(Scene& scene, const PatrolPlacement& placement);
Creature placeIdleBoar(Scene& scene, const PatrolPlacement& placement);

/// Animals the range counts, and so its kill target.
inline constexpr int kSmallGameRangeKills = 10;

/// The live range, its kill target set to every animal on it: "RoamingRabbitA",
/// "RoamingRabbitB" (Rabbit_Controller, round the stops "target1" … "target3"),
/// "PatrolRabbitA", "PatrolRabbitB" (Rabbit_ControllerNew), "IdleRabbitA", "IdleRabbitB"
/// (Rabbit_Idle), "WalkingBoarA", "WalkingBoarB" (BoarController_Walk), "IdleBoarA",
/// "IdleBoarB" (BoarController_Idle). Body zones are at "<name>/body/<name>", head zones
/// at "<name>/body/head/<name>"; patrol waypoints are "<name>_1" … "<name>_4".
void buildSmallGameRangeScene(Scene& scene);

}  // namespace tl

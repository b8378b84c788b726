// "PredatorRange": wolves, lions and bears on a live range, and the placers that put one predator of each class on any scene.
#pragma once

#include <array>

#include "scenes/hunt_ground.hpp"

namespace tl {

class Scene;

/// Each builds the class's creature ("wolf", "lion" or "bear") at the placement's first
/// waypoint with the behaviour on its root (the root is `myTransform` / `Myself`), and
/// the placement's hunter as `player` / `myplayer`.
/// Wolf_Controller: attack points 1 to 3 are the run points, 4 and 5 repeat the third
/// (a scene with a longer route sets them with `setAttackRoute`).
Creature placeAttackingWolf(Scene& scene, const PatrolPlacement& placement);
/// Wolf_Controller_New.
Creature placePatrollingWolf(Scene& scene, const PatrolPlacement& placement);
/// Wolf_Idle: stands at the first waypoint.
Creature placeStandingWolf(Scene& scene, const PatrolPlacement& placement);
/// LionController: attack points 1 and 2 are the first two run points; bites within 3.5.
Creature placeLion(Scene& scene, const PatrolPlacement& placement);
/// Bear_Controller_Snow.
Creature placeSnowBear(Scene& scene, const PatrolPlacement& placement);
/// BearEnemy: starts at the first waypoint and roams the scene's stops "target1" … "target3";
/// alarmed, it runs to the scene's "Attack1" … "Attack3", then "Attack5".
Creature placeRunStoppingBear(Scene& scene, const PatrolPlacement& placement);
/// BearEnemy1: starts at the first waypoint and roams the scene's stops "target1" … "target3".
Creature placeRoamingBear(Scene& scene, const PatrolPlacement& placement);

/// Gives the Wolf_Controller on `wolf` its five attack points.
void setAttackRoute(const Creature& wolf, const std::array<SceneObject*, 5>& route);

/// The live range with the player's health ("PlayerHealth"), a kill target of the 11
/// predators that count, and predators of every class,
/// each with a name of its own, the hunter at the origin looking along +z:
/// - "WolfA" (Wolf_Controller, near: its five attack points "WolfA_attack1" … lead it to
///   the hunter first), "WolfB" (Wolf_Controller, far on the right);
/// - "WolfWalkerA", "WolfWalkerB" (Wolf_Controller_New), "WolfWatcherA", "WolfWatcherB" (Wolf_Idle);
/// - "LionA" (LionController, far on the left), "LionB" (far on the right);
/// - "SnowBearNear" (Bear_Controller_Snow whose round stays within 50 units of the hunter),
///   "SnowBearFar" (beyond 50 all the time);
/// - "BearRunStopper" (BearEnemy) and "BearRoamer" (BearEnemy1), roaming the stops tagged
///   "target1" … "target3" more than 80 units away, with "Attack1" … "Attack3", "Attack5"
///   nearer the hunter.
/// Body zones are at "<name>/body/<name>", head zones at "<name>/body/neck/head/<name>".
void buildPredatorRangeScene(Scene& scene);

}  // namespace tl

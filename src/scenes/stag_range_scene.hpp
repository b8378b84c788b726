// "StagRange": the stag family on a live range, and the placers that put one stag of each class on any scene.
#pragma once

#include "scenes/hunt_ground.hpp"

namespace tl {

class Scene;

/// Each builds a "stag" creature at the placement's first waypoint with the class's
/// behaviour on its root: the root is `myTransform`, its zones `headhit` / `bodyhit`.
Creature placeStagController(Scene& scene, const PatrolPlacement& placement);
Creature placeSnowStag(Scene& scene, const PatrolPlacement& placement);
Creature placeWalkingStag(Scene& scene, const PatrolPlacement& placement);
/// Its round starts at waypoint 2; waypoint 1 is its `target1`, visited last.
Creature placeHeadShotStag(Scene& scene, const PatrolPlacement& placement);

/// The live range with stags of every class, each patrolling its own square:
/// "StagA", "StagB" (Stag_Controller, fleeing along "StagA_run1" … / "StagB_run1" …),
/// "SnowStagNear" (Stag_Controller_Snow whose round stays within 25 units of the
/// hunter), "SnowStagFar" (beyond 25 all the time), "WalkingStagA", "WalkingStagB"
/// (StagController_Walking) and "HeadShotStag" (StagHeadShoot_Controller). Each stands
/// at its first waypoint at the start. Head zones are at "<name>/body/neck/head".
void buildStagRangeScene(Scene& scene);

}  // namespace tl

// A level scene that holds only the mission pieces, standing in for a level whose terrain and animals are not built yet.
#pragma once

namespace tl {

class Scene;

/// The HUD, the kill counter, the cash mirror, the dead-target count and the
/// player's health: a mission can be started, paused, timed out and settled.
void buildLevelStandIn(Scene& scene);

}  // namespace tl

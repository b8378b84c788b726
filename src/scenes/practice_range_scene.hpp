// "RigTest": a practice range with targets of each hit zone, to drive the rig headless.
#pragma once

namespace tl {

class Scene;

/// Flat ground, the rig at the origin looking along +z, and targets:
/// "TargetHead" (a stand whose child "Head" is a head zone), "TargetBody"
/// (a body zone), "Deer" (body zone with a head-zone child "DeerHead"),
/// "Crate" (a loose rigid body without a zone) and "Wall" (no zone). The run
/// is live from the first frame: there is no start panel on the range.
void buildPracticeRangeScene(Scene& scene);

}  // namespace tl

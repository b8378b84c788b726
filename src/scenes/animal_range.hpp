// An animal family's range: a live hunt on gentle hills with the rig, kill counter, reward label and death sound, and helpers to place animals on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "assets/creature_builder.hpp"
#include "platform/audio/audio_clip.hpp"
#include "scenes/outdoor_backdrop.hpp"
#include "scenes/player_rig.hpp"

namespace tl {

struct AnimalRange {
    Backdrop backdrop;
    /// At the origin, looking along +z.
    PlayerRig rig;
    /// Inactive "RewardLabel": a ScreenText for the stags' reward labels.
    SceneObject* labelTemplate = nullptr;
    AudioClipRef deathSound;
};

/// The terrain of the ranges: 257 samples a side over 400 units, hills of about 3 units.
HillsShape rangeHills();

/// Places the range: backdrop of `rangeHills()`, the rig, "KillCounter" (DragonCounter)
/// and a component that makes the run live at once, since a range has no start panel.
AnimalRange placeAnimalRange(Scene& scene, SkyLook look = SkyLook::day, uint64_t seed = 7);

/// An empty object named `name` on the ground at (x, z), tagged `tag` when given:
/// waypoints, run and attack points, the roaming stops "target1" … "target3".
SceneObject& placeMarker(Scene& scene, const AnimalRange& range, const std::string& name, float x, float z,
                         const std::string& tag = {});
/// Four markers `prefix`_1 … _4 at the corners of a square of `side` whose first corner is (x, z).
std::array<SceneObject*, 4> placeSquare(Scene& scene, const AnimalRange& range, const std::string& prefix, float x,
                                        float z, float side);

/// What one patrolling animal of any family needs from the scene that places it.
struct PatrolPlacement {
    std::string name;
    /// The patrol's points in visiting order; the animal stands at the first.
    std::array<SceneObject*, 4> waypoints{};
    /// Flight or attack route where the class has one; null entries are allowed.
    std::array<SceneObject*, 3> runPoints{};
    SceneObject* hunter = nullptr;
    SceneObject* labelTemplate = nullptr;
    AudioClipRef deathSound;
};

/// Places one animal with its behaviour wired to `placement`; families offer one per class.
using PlacePatroller = Creature (*)(Scene& scene, const PatrolPlacement& placement);

/// The placement of an animal on `range` with its own square of waypoints at (x, z).
PatrolPlacement rangePlacement(Scene& scene, const AnimalRange& range, const std::string& name, float x, float z,
                               float side = 10.0f);

}  // namespace tl

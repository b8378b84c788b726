// The ground a hunt happens on, as ranges and levels place it, and the helpers that put animals on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "assets/creature_builder.hpp"
#include "platform/audio/audio_clip.hpp"
#include "scenes/outdoor_backdrop.hpp"
#include "scenes/player_rig.hpp"

namespace tl {

struct HuntGround {
    Backdrop backdrop;
    PlayerRig rig;
    /// Inactive "RewardLabel": a ScreenText for the stags' reward labels.
    SceneObject* labelTemplate = nullptr;
    AudioClipRef deathSound;
};

/// The backdrop of `shape` for `look`, the player's rig standing on the ground at (x, z) of
/// `playerAt` turned `yawDegrees` from +z, the reward label template and the death sound.
HuntGround placeHuntGround(Scene& scene, SkyLook look, uint64_t seed, const HillsShape& shape, const Vec2& playerAt,
                           float yawDegrees);

/// An empty object named `name` on the ground at (x, z), tagged `tag` when given:
/// waypoints, run and attack points, the roaming stops "target1" … "target3".
SceneObject& placeMarker(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z,
                         const std::string& tag = {});
/// Four markers `prefix`_1 … _4 at the corners of a square of `side` whose first corner is (x, z).
std::array<SceneObject*, 4> placeSquare(Scene& scene, const HuntGround& ground, const std::string& prefix, float x,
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

/// The placement of an animal that stands or roams from one spot, "<name>_spot" at (x, z).
PatrolPlacement spotPlacement(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z);

/// The placement of an animal on `ground` with its own square of waypoints at (x, z).
PatrolPlacement patrolPlacement(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z,
                                float side = 10.0f);

/// A square of waypoints like `patrolPlacement`'s, each raised `heights` above the ground: a bird's round.
PatrolPlacement airSquare(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z,
                          float side, const std::array<float, 4>& heights);
/// A spot like `spotPlacement`'s, raised `height` above the ground: where a roaming bird starts.
PatrolPlacement airSpot(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z,
                        float height);

}  // namespace tl

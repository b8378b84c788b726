// The ground every level scene is built on: its own terrain, sky and fog by character, the rig, the HUD set and the props.
#pragma once

#include <cstdint>
#include <string>

#include "level/level_hud_set.hpp"
#include "platform/render/material.hpp"
#include "scenes/hunt_ground.hpp"
#include "scenes/level_props.hpp"

namespace tl {

/// What a level's land looks like.
enum class LevelCharacter {
    /// Wooded hills, dense conifers and broadleaf trees beyond the clearing.
    forest,
    /// Wide, low grassland with scattered broadleaf trees.
    plains,
    /// A lake in front of the hunter, reeds of trees round it.
    lakeShore,
    /// Snow-covered hills with snowy conifers, a pale sky and thick fog.
    snow,
};

struct LevelGround {
    HuntGround hunt;
    LevelHudSet hud;
    PropKit props;
    /// The scene's day and night skies, for the set-up components that switch them.
    MaterialRef skyDay;
    MaterialRef skyNight;
    /// The water of a lake shore; null elsewhere.
    SceneObject* lake = nullptr;
    /// The terrain's material: its colour and the layers of its ground.
    MaterialRef terrainLook;
};

/// How high above the water, and how far out from its edge, a lake's sandy shore reaches.
inline constexpr float kShoreHeight = 2.2f;
inline constexpr float kShoreReach = 5.0f;

/// The terrain of a level of `character`: 257 samples over 500 units, gentle where the
/// animals are (within about 40 units of the centre) and rising to its hills beyond.
HillsShape levelHills(LevelCharacter character);

/// Places the level's terrain (seeded by `seed`, so the level is the same on every run and
/// backend), sky, light and fog of `character`, the player standing at `playerAt` turned
/// `yawDegrees` from +z, the HUD set (HUD, counters, cash mirror, health), the reward label,
/// the death sound and a wood round the edge. A scene with a set-up component creates that
/// component's object before this call, so the set-up starts before the rig reads its pose.
LevelGround placeLevelGround(Scene& scene, LevelCharacter character, uint64_t seed, const Vec2& playerAt,
                             float yawDegrees);

/// Lays a sandy shore round a square of water centred on (x, z) with `halfSide`, whose
/// surface stands at `waterLevel`: the band follows the water line by height above the surface.
void setShoreWater(const LevelGround& level, float x, float z, float halfSide, float waterLevel);

/// A dusk haze instead of the character's daylight fog, for levels the set-up turns to night
/// without touching the fog: a daylight haze would glow over a dark land, and more so in the goggles.
void useDuskFog(Scene& scene);

/// An empty object at the player's height above the ground at (x, z), facing `yawDegrees`
/// from +z: a place a set-up component moves the player to.
SceneObject& placeCameraPoint(Scene& scene, const LevelGround& ground, const std::string& name, float x, float z,
                              float yawDegrees);

/// The yaw from (x, z) towards (toX, toZ), in degrees from +z.
float yawTowards(float x, float z, float toX, float toZ);

}  // namespace tl

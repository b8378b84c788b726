// The outdoor world every level and the menu stand on: hills, sun, sky and fog.
#pragma once

#include <cstdint>

#include "assets/terrain_heights.hpp"
#include "platform/math/math.hpp"
#include "platform/render/material.hpp"

namespace tl {

class Scene;
class SceneObject;
class TerrainCollider;

enum class SkyLook { day, night, snow };

struct Backdrop {
    SceneObject* terrain = nullptr;
    TerrainCollider* ground = nullptr;
    SceneObject* sun = nullptr;
};

/// Places "Terrain" (seeded hills of `shape` centred on the origin, flat in the middle),
/// the "Directional Light" and the scene's sky, ambient light and fog for `look`.
Backdrop placeOutdoorBackdrop(Scene& scene, SkyLook look, uint64_t seed, const HillsShape& shape = {});

/// A sky material of `look`, for scenes that switch their sky.
MaterialRef makeSkyMaterial(Scene& scene, SkyLook look);

/// Point on the ground below (x, z) of the backdrop's terrain.
Vec3 groundPoint(const Backdrop& backdrop, float x, float z);

}  // namespace tl

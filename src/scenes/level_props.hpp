// The props of the level scenes: trees, rocks, a lake and a hunter's stand, made of plain shapes until the art comes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/math/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace tl {

class Scene;
class SceneObject;
struct HuntGround;

enum class TreeKind { conifer, broadleaf };

/// The meshes and materials props share, made once per scene build so a hundred trees
/// hold one mesh each.
struct PropKit {
    MeshRef trunk, crown, tier, rock;
    MaterialRef bark, leaves, needles, stone, snowyNeedles;
    bool snowy = false;
};
PropKit makePropKit(Scene& scene, bool snowy);

/// A tree standing on the ground at (x, z), `height` tall, with a trunk collider (a shot into it is a miss).
SceneObject& placeTree(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name,
                       TreeKind kind, float x, float z, float height, SceneObject* parent = nullptr);
/// A rock of about `size` half sunk into the ground at (x, z), with a collider.
SceneObject& placeRock(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name, float x,
                       float z, float size, SceneObject* parent = nullptr);

/// Trees (and a few rocks) scattered from `seed` in the ring between `innerRadius` and
/// `outerRadius` around (0, 0), under one parent object named `name`.
SceneObject& scatterWood(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name,
                         uint64_t seed, int count, float innerRadius, float outerRadius, float conifers);

/// A still water surface of `radius` round (x, z) at height `level`.
SceneObject& placeLake(Scene& scene, const std::string& name, float x, float z, float radius, float level);

/// A raised wooden platform with a rail, where a hunter would stand, at (x, z).
SceneObject& placeHuntersStand(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z);

}  // namespace tl

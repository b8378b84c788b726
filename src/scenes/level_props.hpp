// The props of the level scenes: grown trees, lumpy rocks, grass tufts, a lake and a hunter's stand.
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
    static constexpr int kVariants = 4;
    /// Grown trees of each shape, wood and foliage; rocks of a few lumps; one grass tuft.
    MeshRef coniferWood[kVariants], coniferNeedles[kVariants];
    MeshRef broadleafWood[kVariants], broadleafLeaves[kVariants];
    MeshRef rocks[kVariants];
    MeshRef tuft;
    MaterialRef bark, leaves, needles, stone, snowyNeedles, grass;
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

/// About `count` grass tufts on the ground between `innerRadius` and `outerRadius` of (x, z),
/// all one mesh so they draw together; no colliders. Denser near the centre, where they are seen.
SceneObject& scatterGrass(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name,
                          uint64_t seed, int count, const Vec2& centre, float innerRadius, float outerRadius);

/// A still water surface of `radius` round (x, z) at height `level`.
SceneObject& placeLake(Scene& scene, const std::string& name, float x, float z, float radius, float level);

/// A raised wooden platform with a rail, where a hunter would stand, at (x, z).
SceneObject& placeHuntersStand(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z);

}  // namespace tl

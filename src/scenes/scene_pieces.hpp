// Small building blocks the scene builders share: coloured materials, meshes, child objects and boxes.
#pragma once

#include <string>

#include "platform/gui/color.hpp"
#include "platform/math/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace tl {

class Scene;
class SceneObject;

/// A material of the "Standard" shader in one colour.
MaterialRef colored(Scene& scene, const std::string& name, const Color& color);
/// Gives `object` a mesh renderer drawing `mesh` with `material`.
void addMesh(SceneObject& object, Mesh mesh, MaterialRef material);
/// A new object under `parent`, on its layer, at `localPosition`.
SceneObject& child(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& localPosition);
/// A coloured box at `position`, with a box collider of its size unless `collider` is false.
SceneObject& box(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size, const Color& color,
                 bool collider = true);

}  // namespace tl

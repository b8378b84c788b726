// The look of each of the seven rifles, shared by the player's hands and the gun shop's display.
#pragma once

#include <string>

#include "platform/math/math.hpp"

namespace tl {

class Scene;
class SceneObject;

/// A rifle model under `parent` at `localPosition`, on `layer`, pointing along
/// its local +z: "Body" (drawn as the stock) carrying "Metal" and "Lens" (every
/// fixed part merged by material), "Bolt" (the handle the clips move) and
/// "ShellSpawn" (the ejection port). Each has its own stock, muzzle, magazine and
/// scope placement; dearer rifles are longer, darker and carry a larger scope.
SceneObject& buildRifleModel(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& localPosition,
                             int number, int layer);

}  // namespace tl

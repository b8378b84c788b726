// Figures the menu screens show: each huntable animal as a display model, and a duck that flaps its wings.
#pragma once

#include <string>

#include "core/animal.hpp"
#include "platform/math/math.hpp"

namespace tl {

class Scene;
class SceneObject;
class Transform;

/// A standing model of `animal`, the hunted creature itself in its default clip, its feet at the
/// object's origin and its head along +z. Small animals are shown larger than life so that each
/// fills the menu camera's view about as much as the stag.
SceneObject& placeAnimalFigure(Scene& scene, Animal animal, const std::string& name, Transform* parent = nullptr);

/// A duck with the wing joints "WingL" and "WingR" and a looping "fly" clip on its clip player.
SceneObject& placeFlyingDuck(Scene& scene, const std::string& name, const Vec3& position);

}  // namespace tl

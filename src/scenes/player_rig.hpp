// The sniper rig as the level scenes place it.
#pragma once

#include <array>

#include "platform/math/math.hpp"

namespace tl {

class Camera;
class FPSController;
class FPSInputController;
class Gun;
class GunHanddle;
class NightVision;
class Scene;
class SceneObject;

/// What `placePlayerRig` made; the pointers are for the scene builder that placed it.
struct PlayerRig {
    /// "Player", tagged "Player": motor, look controller, weapon holder, touch controls.
    SceneObject* player = nullptr;
    FPSController* look = nullptr;
    FPSInputController* controls = nullptr;
    GunHanddle* holder = nullptr;
    /// "FPSCamera", tagged "MainCamera", with the night-vision effect switched off.
    Camera* camera = nullptr;
    NightVision* nightVision = nullptr;
    /// "GunView": draws only the weapon layer, over the view.
    Camera* gunView = nullptr;
    /// The weapon view's night-vision effect, switched off; the night-vision button switches both.
    NightVision* gunNightVision = nullptr;
    /// "Rifle1" … "Rifle7", put away until the holder takes out the stored one.
    std::array<Gun*, 7> guns{};
    /// Inactive templates: "Bullet", "Shell", "BulletImpact".
    SceneObject* bullet = nullptr;
    SceneObject* shell = nullptr;
    SceneObject* impact = nullptr;
};

/// Layer of the weapon models, drawn only by the weapon-view camera.
inline constexpr int kWeaponLayer = 8;
/// Layer of the spent shells; bullet rays look through it. Bullets fly on `kRoundLayer`.
inline constexpr int kBulletLayer = 4;

/// Places the player rig standing with its feet at `feet`, looking along +z
/// turned by `yawDegrees`: view camera 1.6 units above the feet, the seven
/// rifles under the rig, the bullet, shell and impact templates, the fire
/// button (bottom right) and the zoom button (left, middle).
PlayerRig placePlayerRig(Scene& scene, const Vec3& feet, float yawDegrees = 0.0f);

}  // namespace tl

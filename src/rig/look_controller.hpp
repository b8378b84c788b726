// FPSController: the look controller of the player rig: turns the rig from the aim drag, adds recoil, breathing sway and camera bob.
#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/view_aimer.hpp"
#include "rig/look_steps.hpp"

namespace tl {

class Camera;
class CharacterMotor;

/// Sits on the player rig, which carries the view camera, the weapon-view
/// camera and the weapon models. Needs a character motor on its object and
/// adds one when there is none. The touch controls write `mouseDirection`
/// every frame; the active gun writes the multipliers, `Noise`, `stunY` and
/// `localCameraRotationOffset`.
class FPSController : public ComponentOf<FPSController>, public LookFields, public ViewAimer {
public:
    Handle<CharacterMotor> motor;
    /// Aim input of this frame in screen pixels, x right, y down.
    Vec2 mouseDirection{0.0f};
    /// The view camera inside the rig; the first camera below the rig when the scene sets none.
    Handle<Camera> FPSCamera;
    /// Renders the weapon model; switched off to hide the weapon.
    Handle<Camera> GunView;
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    /// Last movement input given to `Move`.
    Vec3 direction{0.0f};
    /// Change of the rig's world Euler angles over the last frame; the gun's sway reads it.
    Vec3 rotationDif{0.0f};
    Vec3 positionDif{0.0f};
    Vec3 lastRotation{0.0f};
    Vec3 localCameraPositionTemp{0.0f};
    Quat localCameraRotationTemp = identityRotation();
    /// Extra Euler rotation of the view camera, degrees, easing back to zero.
    Vec3 localCameraRotationOffset{0.0f};

    void Aim(const Vec2& aimDirection) { mouseDirection = aimDirection; }
    /// Inputs up to length 1 are eased (squared); longer ones count as length 1.
    void Move(const Vec3& directionVector);
    void Jump(bool jump);
    void Boost(float mult);
    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Stun(float val) { stunY = val; }
    /// Shows or hides the weapon model by switching the weapon-view camera.
    void HideGun(bool visible);
    void CameraForceRotation(const Vec3& axis) { localCameraRotationOffset = axis; }
    /// One turn is taken off angles beyond ±360, then the result is clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    /// Turns the rig so the view camera looks at the centre of `target` (its
    /// colliders' bounds, or its position), within the pitch limits; the recoil,
    /// sway and drag of the moment are dropped so the view stays there.
    void aimViewAt(SceneObject& target) override;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onStep() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "FPSController"; }

private:
    void applyRotation();
    Transform& viewTransform() const;
};

}  // namespace tl

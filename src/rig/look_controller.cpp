// FPSController: look steps of the rig: sway, recoil, clamps, then the camera bob in the physics steps.
#include "rig/look_controller.hpp"

#include <cmath>

#include "platform/physics/character_motor.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "platform/settings/settings.hpp"
#include "platform/time/time.hpp"
#include "rig/look_steps.hpp"
#include "rig/player_look.hpp"

namespace tl {

namespace {

// Multiplied by the step time to give the share of the remaining gap closed per step: a 0.02 s
// step closes 0.06 of it.
constexpr float kCameraEase = 3.0f;

// Euler angles of a rotation as differences, so a turn across 0 reads as a small step.
Vec3 angleDifference(const Vec3& now, const Vec3& before) {
    // From 359 to 1 degree this gives 2, where plain subtraction would give -358 and jerk whatever
    // reads rotationDif.
    return {deltaAngle(before.x, now.x), deltaAngle(before.y, now.y), deltaAngle(before.z, now.z)};
}

}  // namespace

// With limits -60 to 60, 400 becomes 40, but 800 becomes 440 and ends at 60, because a single turn
// is removed.
float FPSController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return clamp(angle, min, max);
}

void FPSController::onWake() {
    // Done on waking so that onStart finds a motor to store in its handle.
    if (!object().getComponent<CharacterMotor>()) object().addComponent<CharacterMotor>();
}

void FPSController::onStart() {
    if (!FPSCamera) FPSCamera = object().getComponentInChildren<Camera>(true);
    if (Camera* camera = FPSCamera.get()) {
        // This pose is the rest that onStep eases the camera back to, so it has to be read before
        // any bob moves the camera.
        localCameraPositionTemp = camera->transform().localPosition();
        localCameraRotationTemp = camera->transform().localRotation();
    }
    motor = object().getComponent<CharacterMotor>();
    // The look code sets the rotation outright; physics turning the body as well would work
    // against it.
    if (RigidBody* body = object().getComponent<RigidBody>()) body->freezeRotation = true;
    originalRotation = transform().localRotation();
    // Seeded with the current angles so the first frame's rotationDif does not measure from zero.
    lastRotation = transform().eulerAngles();
}

void FPSController::onUpdate() {
    // Pointers are never locked by this platform layer, so releasing one is nothing to do.
    const float dt = time().deltaTime;
    // Eases a boost back to 1 from any value: at 0.02 s a frame, 2 drops to 1.98.
    if (CharacterMotor* m = motor.get()) m->speedBoost += (1.0f - m->speedBoost) * dt;
    look::decayRecoilAndSway(*this, time().time, random());
    const Vec2 drag = look::playerDrag(mouseDirection, context().service<Settings>().values());
    // Builds on the angle clampAndTurn stored last frame. With default sensitivity, a drag of 10
    // over 0.02 s adds 3 degrees. Sway is added on top and scaled by the breath value, so a held
    // breath fades it out.
    rotationX = rotationXtemp + drag.x * sensitivityX * sensitivityXMult * dt + noisedeltaX * breathHolderVal;
    // Subtracted because screen y runs downwards while positive pitch looks up.
    rotationY = rotationYtemp - drag.y * sensitivityY * sensitivityYMult * dt + noisedeltaY * breathHolderVal;
    look::clampAndTurn(*this, transform());
    // Read after clampAndTurn has written the transform, so the difference covers this frame's
    // turn.
    const Vec3 now = transform().eulerAngles();
    rotationDif = angleDifference(now, lastRotation);
    lastRotation = now;
}

// Yaw is applied before pitch, so the tilt is about the already turned sideways axis and adds no
// roll. The formula matches the one in clampAndTurn; if they differed, a view set by aimViewAt
// would shift on the next update.
void FPSController::applyRotation() {
    transform().setLocalRotation(originalRotation * angleAxis(rotationX, axis::up) *
                                 angleAxis(rotationY + stunY, look::kLeft));
}

void FPSController::onStep() {
    CharacterMotor* m = motor.get();
    if (!m) return;
    // Half the speed, so the limits below mean speeds above 12 and above 2. Slower than that the
    // frequency stays 0 and the bob becomes a fixed offset of 0.3 upwards.
    const float s = 0.5f * glm::length(m->velocity());
    float amplitude = 1.0f;
    float frequency = 0.0f;
    if (s > 6.0f) {
        amplitude = 2.0f;
        frequency = 1.8f;
    } else if (s > 1.0f) {
        frequency = 1.0f;
    }
    const float ease = time().deltaTime * kCameraEase;
    localCameraRotationOffset = lerp(localCameraRotationOffset, Vec3(0.0f), ease);
    Camera* camera = FPSCamera.get();
    if (!camera) return;
    const float t = static_cast<float>(time().fixedTime);
    Transform& view = camera->transform();
    // The vertical wave runs at twice the sideways rate, giving two rises per side-to-side swing.
    // At the fastest gait the peaks are 0.4 sideways and 0.6 up.
    const Vec3 bob{amplitude * std::sin(frequency * t * 5.0f) * 0.2f,
                   amplitude * std::cos(frequency * t * 10.0f) * 0.3f, 0.0f};
    // Easing towards the bob instead of setting it keeps a change of gait from making the camera
    // jump.
    view.setLocalPosition(lerp(view.localPosition(), localCameraPositionTemp + bob, ease));
    const Quat rest = euler(eulerAngles(localCameraRotationTemp) + localCameraRotationOffset);
    view.setLocalRotation(slerp(view.localRotation(), rest, ease));
}

void FPSController::Move(const Vec3& directionVector) {
    direction = directionVector;
    CharacterMotor* m = motor.get();
    const float length = glm::length(directionVector);
    Vec3 v(0.0f);
    // Guards the division below; zero input leaves the move at zero.
    if (length > 0.0f) {
        // Length 0.5 gives a move of 0.25, and length 3 gives 1.
        const float eased = std::min(1.0f, length);
        v = directionVector / length * (eased * eased);
    }
    if (m) m->inputMoveDirection = transform().rotation() * v;
}

void FPSController::Jump(bool jump) {
    if (CharacterMotor* m = motor.get()) m->inputJump = jump;
}

// The boost is not held: onUpdate starts easing it back to 1 on the next frame.
void FPSController::Boost(float mult) {
    if (CharacterMotor* m = motor.get()) m->speedBoost = mult;
}

void FPSController::HideGun(bool visible) {
    if (Camera* view = GunView.get()) view->setEnabled(visible);
}

Transform& FPSController::viewTransform() const {
    Camera* camera = FPSCamera.get();
    return camera ? camera->transform() : transform();
}

void FPSController::aimViewAt(SceneObject& target) {
    Vec3 centre = target.transform().position();
    PhysicsSystem& world = context().service<PhysicsSystem>();
    // Brings the collider shapes up to date with the transforms before their bounds are read.
    world.syncTransforms();
    Aabb bounds;
    bool anyCollider = false;
    for (const Collider* c : target.getComponentsInChildren<Collider>()) {
        if (const WorldShape* shape = world.space().worldShape(c->id())) {
            bounds.grow(boundsOf(*shape));
            anyCollider = true;
        }
    }
    if (anyCollider) centre = bounds.center();
    // Cleared before the rounds below, since applyRotation adds stunY to the pitch.
    stunY = 0.0f;
    mouseDirection = Vec2(0.0f);
    noisedeltaX = 0.0f;
    noisedeltaY = 0.0f;
    // The camera may sit off the rig's pivot, so its position moves as the rig turns; a few rounds settle it.
    const Transform* parent = transform().parent();
    // Yaw and pitch are measured from the start rotation under the parent, so the target direction
    // is brought into that same frame.
    const Quat frame = (parent ? parent->rotation() : identityRotation()) * originalRotation;
    for (int round = 0; round < 4; ++round) {
        const Vec3 toTarget = centre - viewTransform().position();
        // A target at the viewpoint gives no direction to turn to.
        if (glm::length(toTarget) < kEpsilon) return;
        const Vec3 local = glm::inverse(frame) * toTarget;
        // A local direction of (1, 0, 1) gives yaw 45 and pitch 0.
        const float yaw = std::atan2(local.x, local.z) * kRadToDeg;
        const float pitch = std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * kRadToDeg;
        // The stored copy is set too, because onUpdate starts from it and would otherwise turn the
        // rig back.
        rotationX = rotationXtemp = ClampAngle(yaw, minimumX, maximumX);
        rotationY = rotationYtemp = ClampAngle(pitch, minimumY, maximumY);
        applyRotation();
    }
    // Keeps this sudden turn out of the next rotationDif.
    lastRotation = transform().eulerAngles();
}

void FPSController::remapReferences(const CloneMap& map) {
    map.remap(motor);
    map.remap(FPSCamera);
    map.remap(GunView);
}

}  // namespace tl

// First-person character motor: walks the object over the ground at a set speed (times a
// boost), jumps, falls under its own gravity and stands on colliders and terrain.
// Moves in every fixed step; the object's position is the centre of a character
// `height` tall, so its feet are height / 2 below it.
#pragma once

#include "platform/physics/ray.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class CharacterMotor : public ComponentOf<CharacterMotor> {
public:
    // Inputs, written by whoever drives the character.
    /// Wanted direction in world space; only its horizontal part counts, and a length
    /// above 1 is cut to 1, so its length is the share of full speed.
    Vec3 inputMoveDirection{0.0f};
    /// Jump while held, whenever the character stands on the ground.
    bool inputJump = false;
    /// Multiplies the walking speed.
    float speedBoost = 1.0f;

    // Tuning.
    float speed = 6.0f;              ///< units a second at full input
    float groundAcceleration = 30.0f;
    float airAcceleration = 10.0f;
    float gravity = 20.0f;           ///< the motor's own, downwards
    float maxFallSpeed = 20.0f;
    float jumpHeight = 1.0f;
    float height = 2.0f;
    /// How far below its feet a grounded character still finds the ground (slopes, steps down).
    float stepOffset = 0.3f;
    LayerMask groundMask = kAllLayers;

    /// Velocity over the last step (what it actually moved, snapping included).
    Vec3 velocity() const { return velocity_; }
    bool grounded() const { return grounded_; }

    void onStep() override;
    const char* typeName() const override { return "CharacterMotor"; }

private:
    /// Height of the ground under `centre` within `reach` below the feet, if any.
    bool findGround(const Vec3& centre, float reach, float& groundY);

    Vec3 velocity_{0.0f};
    Vec3 moveVelocity_{0.0f};
    bool grounded_ = false;
};

}  // namespace tl

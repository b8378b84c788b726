// Character motor movement: horizontal speed, jumps, gravity and the ground test.
#include "platform/physics/character_motor.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_system.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

// Searches from the centre to `reach` below the feet; `groundY` is left untouched when this
// returns false. The first hit outside the character's own hierarchy ends the loop, so the result
// depends on the order of rayCastAll.
bool CharacterMotor::findGround(const Vec3& centre, float reach, float& groundY) {
    PhysicsSystem& world = context().service<PhysicsSystem>();
    const float half = height * 0.5f;
    bool found = false;
    // The character's own colliders are not ground.
    for (const RayHit& hit : world.rayCastAll(centre, -axis::up, half + reach, groundMask)) {
        const SceneObject* other = hit.object.get();
        if (other && other->transform().isChildOf(transform())) continue;
        groundY = hit.point.y;
        found = true;
        break;
    }
    // A terrain is ground even when the centre has sunk below its surface.
    if (const TerrainCollider* terrain = world.activeTerrain()) {
        const float surface = terrain->baseHeight() + terrain->sampleHeight(centre);
        const float feet = centre.y - half;
        const auto* field = terrain->heightfield().get();
        const Vec3 corner = terrain->transform().position();
        const bool over = field && centre.x >= corner.x && centre.z >= corner.z &&
                          centre.x <= corner.x + field->size().x && centre.z <= corner.z + field->size().y;
        // There is no lower limit, so feet at any depth under the terrain still count. With reach
        // 0.3, feet 0.2 above the surface pass; with reach 0 they don't. The higher of ray hit and
        // terrain wins.
        if (over && feet - surface <= reach && (layerBit(terrain->object().layer()) & groundMask) &&
            (!found || surface > groundY)) {
            groundY = surface;
            found = true;
        }
    }
    return found;
}

void CharacterMotor::onStep() {
    const float dt = time().deltaTime;
    // Written negated so a NaN step is rejected too; the division by dt at the end relies on this.
    if (!(dt > 0.0f)) return;

    Vec3 wanted(inputMoveDirection.x, 0.0f, inputMoveDirection.z);
    // Input (0.6, -0.8, 0) has length 1 but flat length 0.6, so it is scaled by 1 / 0.6 back to 1.
    const float inputLength = glm::length(Vec3(inputMoveDirection));
    const float flatLength = glm::length(wanted);
    // The tilt of a look direction must not slow the walk: keep the input's length.
    if (flatLength > 1e-6f) wanted *= std::min(inputLength, 1.0f) / flatLength;
    wanted *= speed * speedBoost;
    const float accel = grounded_ ? groundAcceleration : airAcceleration;
    // Height is held out of the blend so the acceleration limit applies to horizontal speed alone.
    moveVelocity_ = moveTowards(Vec3(moveVelocity_.x, 0.0f, moveVelocity_.z), wanted, accel * dt) +
                    Vec3(0.0f, moveVelocity_.y, 0.0f);

    bool jumped = false;
    if (grounded_ && inputJump) {
        // Launch speed from v² = 2gh: gravity 10 and height 1.25 give 5. Clamping the height keeps
        // the root real.
        moveVelocity_.y = std::sqrt(2.0f * gravity * std::max(jumpHeight, 0.0f));
        jumped = true;
    } else if (grounded_) {
        moveVelocity_.y = 0.0f;
    } else {
        moveVelocity_.y = std::max(moveVelocity_.y - gravity * dt, -maxFallSpeed);
    }

    Transform& t = transform();
    const Vec3 start = t.position();
    Vec3 next = start + moveVelocity_ * dt;

    float groundY = 0.0f;
    // Walking reaches down by stepOffset to stay on descending ground; in the air the feet must
    // actually meet it.
    const float reach = grounded_ && !jumped ? stepOffset : 0.0f;
    const float half = height * 0.5f;
    // Skipped while rising, or a jump's first step could be snapped back down.
    if (moveVelocity_.y <= 0.0f && findGround(next, reach, groundY)) {
        next.y = groundY + half;
        moveVelocity_.y = 0.0f;
        grounded_ = true;
    } else {
        grounded_ = false;
    }
    t.setPosition(next);
    // Taken from the actual displacement, so it includes the vertical snap that moveVelocity_
    // leaves out.
    velocity_ = (next - start) / dt;
}

}  // namespace tl

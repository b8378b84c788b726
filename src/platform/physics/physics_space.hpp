// The standalone physics world: colliders, rigid bodies, the fixed step, ray casts and
// collision-begin events, addressed by ids. Deterministic: no threads, no clocks, and
// every loop runs in id order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/physics/broad_phase.hpp"
#include "platform/physics/contact.hpp"
#include "platform/physics/physics_ids.hpp"
#include "platform/physics/ray.hpp"
#include "platform/physics/shapes.hpp"

namespace tl {

struct ColliderSettings {
    ShapeDesc shape;
    /// Triggers never push and never raise collision events; ray casts skip them
    /// unless asked to include them.
    bool isTrigger = false;
    /// No ray cast or bounds query ever finds it; on a dynamic body it still meets what
    /// its layer meets (two such colliders never meet). A small fast body such as a
    /// round then costs the search structure nothing as it comes, flies and goes.
    bool unseenByRays = false;
    int layer = 0;  ///< 0..31
    float friction = 0.6f;
    float bounciness = 0.0f;  ///< 0 no bounce … 1 keeps the normal speed
    void* user = nullptr;     ///< the owner's back reference, handed out untouched

    friend bool operator==(const ColliderSettings&, const ColliderSettings&) = default;
};

struct BodySettings {
    float mass = 1.0f;  ///< clamped to at least 1e-6
    float drag = 0.0f;  ///< per second: velocity × max(0, 1 − drag × step) each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Kinematic bodies are moved only by setBodyPose: forces, gravity and contacts
    /// leave them alone, while they still push dynamic bodies.
    bool isKinematic = false;
    bool freezeRotation = false;
    /// Contacts turn the body about its centre as well as push it, so it tips, rolls and
    /// comes to rest on a face (dead bodies). Off, a body turns only under torques.
    bool spinsOnContact = false;
    void* user = nullptr;

    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

/// How addForce reads its vector, for a body of mass m over a step of dt:
/// force Δv = F·dt/m, acceleration Δv = a·dt, impulse Δv = J/m, velocityChange Δv = v.
/// Forces and accelerations act in the next step; impulses and velocity changes at once.
enum class ForceMode : uint8_t { force, acceleration, impulse, velocityChange };

/// A pair of colliders that started touching in the last step.
struct ContactEvent {
    ColliderId a;  ///< the collider of a dynamic body
    ColliderId b;
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};    ///< from b towards a
    Vec3 relativeVelocity{0.0f};      ///< velocity of a's body minus b's, before the contact acted
};

class PhysicsSpace {
public:
    PhysicsSpace();

    // Colliders. A collider without a body is static: it stays where it is put.
    ColliderId addCollider(const ColliderSettings& settings, const Vec3& position, const Quat& rotation,
                           const Vec3& scale = Vec3(1.0f));
    void removeCollider(ColliderId id);
    bool contains(ColliderId id) const;
    /// World pose of the object the shape is authored on. For a collider on a body the
    /// offset to the body is kept and the collider follows the body from then on.
    void setColliderPose(ColliderId id, const Vec3& position, const Quat& rotation, const Vec3& scale = Vec3(1.0f));
    void setColliderSettings(ColliderId id, const ColliderSettings& settings);
    const ColliderSettings* colliderSettings(ColliderId id) const;
    /// Binds the collider to a body (a null id makes it static again), keeping its world pose.
    void attachCollider(ColliderId id, BodyId body);
    BodyId colliderBody(ColliderId id) const;
    const WorldShape* worldShape(ColliderId id) const;
    int colliderCount() const { return liveColliders_; }

    // Bodies.
    BodyId addBody(const BodySettings& settings, const Vec3& position, const Quat& rotation = identityRotation());
    /// Removes the body; its colliders stay, static, where they are.
    void removeBody(BodyId id);
    bool contains(BodyId id) const;
    void setBodySettings(BodyId id, const BodySettings& settings);
    const BodySettings* bodySettings(BodyId id) const;
    /// Moves the body at once, with its colliders; velocity is kept.
    void setBodyPose(BodyId id, const Vec3& position, const Quat& rotation);
    Vec3 bodyPosition(BodyId id) const;
    Quat bodyRotation(BodyId id) const;
    Vec3 velocity(BodyId id) const;
    void setVelocity(BodyId id, const Vec3& velocity);
    /// Radians per second about each world axis.
    Vec3 angularVelocity(BodyId id) const;
    void setAngularVelocity(BodyId id, const Vec3& velocity);
    /// Ignored for kinematic bodies.
    void addForce(BodyId id, const Vec3& force, ForceMode mode = ForceMode::force);
    /// The force at a world point: also turns the body unless its rotation is frozen.
    void addForceAtPosition(BodyId id, const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::force);
    void addTorque(BodyId id, const Vec3& torque, ForceMode mode = ForceMode::force);

    // World settings.
    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g) { gravity_ = g; }
    /// Whether colliders on two layers push each other and raise events (all pairs do by default).
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    /// Velocity iterations of the contact solver per step.
    void setSolverIterations(int iterations) { iterations_ = iterations < 1 ? 1 : iterations; }

    /// One fixed step of `dt` seconds: forces and gravity, contacts (velocity then
    /// position), integration; then the pairs that began touching are in beginEvents().
    /// Semi-implicit Euler: v += a·dt, then x += v·dt.
    void step(float dt);
    const std::vector<ContactEvent>& beginEvents() const { return beginEvents_; }
    /// Number of touching pairs found in the last step.
    int contactCount() const { return static_cast<int>(contacts_.size()); }

    // Ray casts. `direction` need not be unit length (a zero one finds nothing);
    // distances are measured along it in world units. Shapes are closed: touching
    // counts. A ray that starts strictly inside a sphere, box or capsule does not see
    // that collider; a terrain is seen only from above. Each collider gives at most
    // one hit, its first.
    std::optional<ShapeHit> rayCast(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                    LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::ignore) const;
    /// Every collider the ray meets, nearest first (equal distances in id order).
    std::vector<ShapeHit> rayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                     LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::ignore) const;
    /// Same, into `out` (cleared first) so repeated casts reuse its storage.
    void rayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                    QueryTriggers triggers, std::vector<ShapeHit>& out) const;

    /// Colliders whose bounds overlap `box`, in id order.
    std::vector<ColliderId> overlapBounds(const Aabb& box, LayerMask mask = kAllLayers) const;

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    struct ColliderSlot {
        uint32_t generation = 0;
        bool live = false;
        ColliderSettings settings;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        uint32_t body = kNone;
        Vec3 bodyLocalPosition{0.0f};
        Quat bodyLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
        WorldShape world;
        Aabb bounds;
        // Placed since the broad phase last read it: listed in movedSlots_.
        mutable bool moved = false;
    };
    struct BodySlot {
        uint32_t generation = 0;
        bool live = false;
        BodySettings settings;
        float inverseMass = 1.0f;
        float inverseInertia = 1.0f;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 velocity{0.0f};
        Vec3 angularVelocity{0.0f};
        Vec3 force{0.0f};
        Vec3 torque{0.0f};
        std::vector<uint32_t> colliders;
    };
    // One shape per leaf, in leaf order, laid out for the ray loop with what its test
    // needs worked out at placement: sphere centre and radius; box centre, half
    // extents and its three axes as columns; capsule ends, radius and axis; terrain
    // corner. Unused floats stay zero.
    struct RayShape {
        float f[16];
        uint8_t type;
        uint8_t trigger;
        uint8_t pad[2];
        uint32_t collider;
        const Heightfield* field;
    };
    struct Contact {
        uint32_t a, b;  // collider slots; a belongs to a dynamic body
        uint32_t bodyA, bodyB;
        ContactPoint geometry;
        float normalImpulse = 0.0f;
        Vec3 tangentImpulse{0.0f};
        float targetNormalSpeed = 0.0f;
        float friction = 0.0f;
        float inverseMassSum = 0.0f;
        Vec3 relativeVelocity{0.0f};
        // For bodies that spin on contact: the contact point from each body's centre, and
        // the body's inverse inertia (0 for one that does not spin).
        Vec3 armA{0.0f}, armB{0.0f};
        float spinA = 0.0f, spinB = 0.0f;
    };

    ColliderSlot* collider(ColliderId id);
    const ColliderSlot* collider(ColliderId id) const;
    BodySlot* body(BodyId id);
    const BodySlot* body(BodyId id) const;
    ColliderId colliderIdOf(uint32_t slot) const { return {slot, colliders_[slot].generation}; }
    void placeCollider(ColliderSlot& c);
    void followBody(const BodySlot& b);
    void updateBodyMass(BodySlot& b);
    void detachFromBody(uint32_t slot);
    bool isDynamic(uint32_t bodySlot) const;
    void packLeaf(int leaf) const;
    void refreshBroadPhase() const;
    void findContacts(float dt);
    void solveContacts();
    /// The contact of bodies that do not spin on contact: it only pushes.
    void solvePushOnly(Contact& k);
    static bool spins(const BodySlot& b);
    /// Velocity of the contact point on each side, b's taken from a's.
    Vec3 contactVelocity(const Contact& k) const;
    void applyContactImpulse(const Contact& k, const Vec3& impulse);
    void recordEvents();
    bool rayShapeHit(const RayShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& t, Vec3& n) const;

    std::vector<ColliderSlot> colliders_;
    std::vector<uint32_t> freeColliders_;
    std::vector<BodySlot> bodies_;
    std::vector<uint32_t> freeBodies_;
    int liveColliders_ = 0;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> layerCollisions_{};
    int iterations_ = 8;

    // The broad phase is brought up to date lazily, by the next query or step.
    mutable BroadPhase tree_;
    mutable std::vector<RayShape> rayShapes_;
    mutable std::vector<Aabb> leafBounds_;
    mutable std::vector<uint32_t> leafLayers_;
    // The leaf of each collider slot (-1 for none), and the slots placed since the last
    // refresh: only their leaves are packed and fitted again.
    mutable std::vector<int> leafOfSlot_;
    mutable std::vector<uint32_t> movedSlots_;
    mutable std::vector<int> movedLeaves_;
    mutable bool membershipChanged_ = false;
    mutable bool posesChanged_ = false;

    std::vector<Contact> contacts_;
    std::vector<uint64_t> touching_;      // sorted pair keys of the last step
    std::vector<uint64_t> touchingNow_;
    std::vector<ContactEvent> beginEvents_;
};

}  // namespace tl

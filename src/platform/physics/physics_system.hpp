// The engine's physics system: keeps a PhysicsSpace in step with the scene's collider
// and rigid body components, steps it in the fixed step, delivers collision-begin
// events and answers ray casts in terms of components and objects.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/physics_space.hpp"
#include "platform/physics/ray.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/scene/engine_system.hpp"

namespace tl {

class Collider;
class GameContext;
class RigidBody;
class TerrainCollider;
class Transform;

class PhysicsSystem : public GameService {
public:
    explicit PhysicsSystem(GameContext& context);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// Nearest collider along the ray (see PhysicsSpace::rayCast for what counts as a hit).
    /// Colliders are where their transforms are now: each collider whose transform, an
    /// ancestor's transform or parent, or its object's layer changed since the last sync
    /// is read again first, as is each collider enabled since then; the others, the
    /// unmoving props of a level, cost nothing. A collider's own fields (radius, size,
    /// isTrigger …) changed while it does not move reach ray casts after the next fixed
    /// step, or at once through syncTransforms().
    std::optional<RayHit> rayCast(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                  LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::ignore);
    /// Every collider along the ray, nearest first; brought up to date as rayCast is.
    std::vector<RayHit> rayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                   LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::ignore);

    /// The first registered terrain still enabled, or null.
    TerrainCollider* activeTerrain() const;

    Vec3 gravity() const { return space_.gravity(); }
    void setGravity(const Vec3& g) { space_.setGravity(g); }
    void setLayersCollide(int a, int b, bool collide) { space_.setLayersCollide(a, b, collide); }

    /// Copies every registered collider's and body's transform and settings into the
    /// space. Every step brings the space up to date first (or, with no dynamic body to
    /// meet the colliders, leaves it to the next ray cast), reading the poses that
    /// changed and every collider's fields; call it to make changed collider fields
    /// count for the next ray cast in any case.
    void syncTransforms();

    /// One step: sync (deferred to the next query without a dynamic body), simulate,
    /// write body poses back to their transforms, then call
    /// onCollisionBegin on every active, enabled component of both objects of each
    /// pair that began touching (and of the body's object when a collider sits below
    /// it). The Collision's normal points from the other object towards the receiver,
    /// and relativeVelocity is the receiver's velocity minus the other's.
    void fixedStep(float stepSeconds) override;
    /// After a load the next query syncs everything, whatever the new scene's epoch says.
    void sceneLoaded(Scene& scene) override;

    /// The space underneath, for tools and tests.
    PhysicsSpace& space() { return space_; }
    /// How many times a collider's settings or pose were handed to the space again since
    /// the system began: tools and tests compare two readings to see what a sync read.
    long collidersRead() const { return collidersRead_; }
    Collider* colliderOf(ColliderId id) const;

    // Called by the components as they are enabled and disabled.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);

private:
    /// The colliders whose transforms hang under one root: while the root's subtree
    /// holds no pose newer than the last sync, none of them is looked at.
    struct ColliderGroup {
        const Transform* root = nullptr;
        std::vector<Collider*> members;
    };

    /// What a query needs before it reads the space: everything after a load, else
    /// what changed since the last sync, with the fields when a step left them unread.
    void syncForQuery();
    /// Reads the bodies, then the colliders whose poses changed since the last sync and
    /// those enabled since; with `readFields` the others' settings too.
    void syncChanges(bool readFields);
    void syncBodies();
    void readCollider(Collider& collider);
    void readSettings(Collider& collider);
    /// Whether the collider's own fields are those the space last read (its layer
    /// changes with its transform's stamp, so it is not compared).
    static bool fieldsAsRead(const Collider& collider);
    void markSynced();
    void joinGroup(Collider& collider);
    void leaveGroup(Collider& collider);
    /// Groups every collider again when some object changed parent since the grouping.
    void refreshGroups();
    void refreshAttachments();
    RayHit toRayHit(const ShapeHit& hit) const;
    void deliverEvents();

    GameContext* engine_;
    PhysicsSpace space_;
    std::vector<Collider*> colliders_;  // in registration order
    std::vector<RigidBody*> bodies_;
    bool attachmentsDirty_ = false;
    // The scene, pose epoch and closed pose generation the space last matched; a scene
    // load forgets them.
    const Scene* syncedScene_ = nullptr;
    uint64_t syncedEpoch_ = 0;
    uint64_t syncedGeneration_ = 0;
    bool syncedAll_ = false;
    // A step without a dynamic body left the colliders' fields for the next query.
    bool fieldsUnread_ = false;
    // Enabled since the last sync: game code often sets a collider's fields right after
    // adding it, so their settings are read again before the next query.
    std::vector<Collider*> fresh_;
    std::vector<ColliderGroup> groups_;
    std::unordered_map<const Transform*, uint32_t> groupOfRoot_;
    // The scene and hierarchy epoch the groups were made at.
    const Scene* groupedScene_ = nullptr;
    uint64_t groupedHierarchy_ = 0;
    size_t emptyGroups_ = 0;
    std::vector<ShapeHit> scratch_;
    long collidersRead_ = 0;
    uint64_t syncs_ = 1;  // counts syncs, so each reads a collider at most once
};

}  // namespace tl

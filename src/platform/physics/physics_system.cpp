// Keeping the physics space in step with the scene, and handing its results back.
#include "platform/physics/physics_system.hpp"

#include <algorithm>

#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

PhysicsSystem::PhysicsSystem(GameContext& engine) : engine_(&engine) {}

PhysicsSystem::~PhysicsSystem() {
    // Components may outlive the system at engine teardown; they must not call back.
    for (Collider* c : colliders_) c->registration_.clear();
    for (RigidBody* b : bodies_) b->registration_.clear();
}

// A collider that already has a world is left alone, so a second call adds nothing. The pose taken
// here is provisional: being listed in fresh_, the collider is read again by the next sync, after
// whatever the game does to it in between.
void PhysicsSystem::add(Collider& collider) {
    if (collider.registration_.world) return;
    const Transform& t = collider.transform();
    collider.registration_.id = space_.addCollider(collider.settings(), t.position(), t.rotation(), t.lossyScale());
    collider.registration_.world = this;
    colliders_.push_back(&collider);
    fresh_.push_back(&collider);
    joinGroup(collider);
    attachmentsDirty_ = true;
}

// leaveGroup reads the group index out of the registration, so it has to run before the
// registration is cleared. Erasing from fresh_ matters as much as from colliders_: both hold raw
// pointers that the next sync would follow.
void PhysicsSystem::remove(Collider& collider) {
    if (collider.registration_.world != this) return;
    space_.removeCollider(collider.registration_.id);
    leaveGroup(collider);
    collider.registration_.clear();
    collider.attached_.reset();
    std::erase(colliders_, &collider);
    std::erase(fresh_, &collider);
}

void PhysicsSystem::add(RigidBody& body) {
    if (body.registration_.world) return;
    const Transform& t = body.transform();
    RigidBody::Registration& r = body.registration_;
    r.id = space_.addBody(body.settings(), t.position(), t.rotation());
    r.world = this;
    // The baseline syncBodies compares against. Starting it at the pose just handed over keeps the
    // first sync from taking a new dynamic body for one the game has moved.
    r.writtenPosition = t.position();
    r.writtenRotation = t.rotation();
    space_.setVelocity(r.id, body.velocity_);
    space_.setAngularVelocity(r.id, body.angularVelocity_);
    bodies_.push_back(&body);
    attachmentsDirty_ = true;
}

void PhysicsSystem::remove(RigidBody& body) {
    if (body.registration_.world != this) return;
    // The velocity stays with the component for when it comes back.
    body.velocity_ = space_.velocity(body.registration_.id);
    // Both velocities have to be fetched before removeBody, while the id still names a live body.
    // add() hands them back to the space when the component returns.
    body.angularVelocity_ = space_.angularVelocity(body.registration_.id);
    space_.removeBody(body.registration_.id);
    body.registration_.clear();
    std::erase(bodies_, &body);
    // The body's colliders turn static in the space. The next refreshAttachments may bind them to
    // another registered body further up the hierarchy.
    attachmentsDirty_ = true;
}

// Relies on the settings' user pointer being the Collider itself. An id the space has no settings
// for gives null, which callers have to check.
Collider* PhysicsSystem::colliderOf(ColliderId id) const {
    const ColliderSettings* s = space_.colliderSettings(id);
    return s ? static_cast<Collider*>(s->user) : nullptr;
}

TerrainCollider* PhysicsSystem::activeTerrain() const {
    for (Collider* c : colliders_) {
        if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) return terrain;
    }
    return nullptr;
}

// Binds each collider to the nearest registered body, starting at its own object and walking up
// through the parents. Bodies not registered here are passed over, and a collider that finds none
// gets a null id, which makes it static.
void PhysicsSystem::refreshAttachments() {
    if (!attachmentsDirty_) return;
    attachmentsDirty_ = false;
    for (Collider* c : colliders_) {
        RigidBody* found = nullptr;
        for (const Transform* t = &c->transform(); t && !found; t = t->parent()) {
            for (RigidBody* b : t->object().getComponents<RigidBody>()) {
                if (b->registration_.world == this) {
                    found = b;
                    break;
                }
            }
        }
        c->attached_ = Handle<RigidBody>(found);
        space_.attachCollider(c->registration_.id, found ? found->registration_.id : BodyId{});
    }
}

// Groups colliders by the topmost transform above them, so a sync can pass over a whole hierarchy
// after one stamp check. The index offered to try_emplace is used only for a new root: with three
// groups present it is 3, exactly where push_back then puts the new group.
void PhysicsSystem::joinGroup(Collider& collider) {
    const Transform* root = &collider.transform();
    while (root->parent()) root = root->parent();
    const auto [found, added] = groupOfRoot_.try_emplace(root, static_cast<uint32_t>(groups_.size()));
    if (added) groups_.push_back({root, {}});
    groups_[found->second].members.push_back(&collider);
    collider.registration_.group = found->second;
}

// An emptied group keeps its place in groups_, because the other colliders hold indices into that
// vector. It is merely counted, and refreshGroups clears it out later.
void PhysicsSystem::leaveGroup(Collider& collider) {
    const uint32_t index = collider.registration_.group;
    if (index >= groups_.size()) return;
    ColliderGroup& group = groups_[index];
    std::erase(group.members, &collider);
    // The root may go with its last collider; a new object could then take its address.
    if (group.members.empty()) {
        const auto found = groupOfRoot_.find(group.root);
        if (found != groupOfRoot_.end() && found->second == index) groupOfRoot_.erase(found);
        ++emptyGroups_;
    }
}

void PhysicsSystem::refreshGroups() {
    const Scene& scene = engine_->scene();
    const bool current = &scene == groupedScene_ && scene.hierarchyEpoch() == groupedHierarchy_;
    // Roots can change only with the scene or its hierarchy, so otherwise the groups stand until
    // too many are empty. With 20 groups the limit is 20 / 2 + 8 = 18, so the 19th empty one
    // causes a rebuild; with 16 or fewer, empties alone cannot.
    if (current && emptyGroups_ <= groups_.size() / 2 + 8) return;
    groups_.clear();
    groupOfRoot_.clear();
    emptyGroups_ = 0;
    for (Collider* c : colliders_) joinGroup(*c);
    groupedScene_ = &scene;
    groupedHierarchy_ = scene.hierarchyEpoch();
}

// Has to run before colliders are read: their offsets are worked out against the body's pose in
// the space, which must be the current one by then.
void PhysicsSystem::syncBodies() {
    for (RigidBody* b : bodies_) {
        RigidBody::Registration& r = b->registration_;
        space_.setBodySettings(r.id, b->settings());
        const Transform& t = b->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        // Kinematic bodies always follow; dynamic ones only when the game moved them.
        if (b->isKinematic || p != r.writtenPosition || q != r.writtenRotation) {
            space_.setBodyPose(r.id, p, q);
            r.writtenPosition = p;
            r.writtenRotation = q;
        }
    }
}

void PhysicsSystem::readCollider(Collider& c) {
    // A collider enabled since the last sync may have moved since, too.
    if (c.registration_.readInSync == syncs_) return;
    // Marks the collider as done for this pass, so one that is both in a moved group and in fresh_
    // is read once.
    c.registration_.readInSync = syncs_;
    // The layer changes with the pose stamp, as a move does, so it is looked at here.
    if (fieldsAsRead(c) && c.object().layer() == c.registration_.readLayer) {
        ++collidersRead_;
    } else {
        readSettings(c);
    }
    Vec3 position, scale;
    Quat rotation;
    c.transform().worldPose(position, rotation, scale);
    space_.setColliderPose(c.registration_.id, position, rotation, scale);
}

// Remembers exactly what is sent to the space, so that fieldsAsRead can later tell whether sending
// again is needed.
void PhysicsSystem::readSettings(Collider& c) {
    ++collidersRead_;
    ColliderSettings settings = c.settings();
    Collider::Registration& r = c.registration_;
    r.fieldsRead = true;
    r.readTrigger = settings.isTrigger;
    r.readUnseen = settings.unseenByRays;
    r.readFriction = settings.friction;
    r.readBounciness = settings.bounciness;
    r.readLayer = settings.layer;
    r.readShape = settings.shape;
    space_.setColliderSettings(r.id, settings);
}

// Compares exactly, without tolerance. The layer is left out because it belongs to the object;
// readCollider checks it separately.
bool PhysicsSystem::fieldsAsRead(const Collider& c) {
    const Collider::Registration& r = c.registration_;
    return r.fieldsRead && c.isTrigger == r.readTrigger && c.unseenByRays == r.readUnseen &&
           c.friction == r.readFriction && c.bounciness == r.readBounciness && c.shape() == r.readShape;
}

void PhysicsSystem::markSynced() {
    // Reading poses moves nothing, so the epoch now is the one everything was read at.
    Scene& scene = engine_->scene();
    syncedScene_ = &scene;
    syncedEpoch_ = scene.poseEpoch();
    // Closing the generation draws the line for the next syncChanges: a pose stamp above this
    // number means a move made after this sync.
    syncedGeneration_ = scene.closePoseGeneration();
    syncedAll_ = true;
    fresh_.clear();
}

// The full pass, for when the stamps cannot be relied on: no sync yet, or another scene. Every
// collider's pose and fields are looked at whatever its stamp.
void PhysicsSystem::syncTransforms() {
    ++syncs_;
    syncBodies();
    refreshAttachments();
    refreshGroups();
    for (Collider* c : colliders_) readCollider(*c);
    fieldsUnread_ = false;
    markSynced();
}

namespace {

constexpr size_t kCompareAhead = 6;

void prefetchFields(const Collider& c) {
    // Prefetching is a hint and does not fault, so running past the object's end is harmless. The
    // extra 32 bytes can add a line: a size of 240 gives offsets 0 to 256, five lines instead of
    // four.
    const char* bytes = reinterpret_cast<const char*>(&c);
    // A collider's fields and what the world last read of them span its first few lines.
    for (size_t offset = 0; offset < sizeof(Collider) + 32; offset += 64) __builtin_prefetch(bytes + offset);
}

// Whether the world pose of `t` may differ from what it was when `generation` closed.
bool movedSince(const Transform& t, uint64_t generation) {
    // A parent's move shifts the world pose without touching the child's own stamp, so every
    // ancestor is checked. With generation 7, a child stamped 3 under a parent stamped 8 has
    // moved.
    for (const Transform* p = &t; p; p = p->parent()) {
        if (p->poseStamp() > generation) return true;
    }
    return false;
}

}  // namespace

// Reads what changed after the last sync. `since` is taken first because markSynced replaces it at
// the end. Without readFields, groups that have not moved are skipped entirely; with it, their
// colliders are still compared field by field.
void PhysicsSystem::syncChanges(bool readFields) {
    const uint64_t since = syncedGeneration_;
    ++syncs_;
    syncBodies();
    refreshAttachments();
    refreshGroups();
    for (const ColliderGroup& group : groups_) {
        if (group.members.empty()) continue;
        const bool moved = group.root->subtreePoseStamp() > since;
        if (!moved && !readFields) continue;
        const std::vector<Collider*>& members = group.members;
        for (size_t i = 0; i < members.size(); ++i) {
            // Unmoved colliders are only compared, and what that costs is waiting for
            // their memory: ask for a few ahead so the waits overlap.
            if (readFields && i + kCompareAhead < members.size()) prefetchFields(*members[i + kCompareAhead]);
            Collider& c = *members[i];
            if (moved && movedSince(c.transform(), since)) {
                readCollider(c);
            } else if (readFields && !fieldsAsRead(c)) {
                // The pose still holds, so only the settings are sent.
                readSettings(c);
            }
        }
    }
    // Newly added colliders are read whatever their stamps or readFields say; those the loop
    // already reached return at once.
    for (Collider* c : fresh_) readCollider(*c);
    if (readFields) fieldsUnread_ = false;
    markSynced();
}

// Picks the cheapest sync that is still correct: everything for a first sync or a new scene,
// changes when poses moved or a step left fields unread, otherwise just new colliders and
// attachments.
void PhysicsSystem::syncForQuery() {
    const Scene& scene = engine_->scene();
    if (!syncedAll_ || &scene != syncedScene_) {
        syncTransforms();
        return;
    }
    if (scene.poseEpoch() != syncedEpoch_ || fieldsUnread_) {
        syncChanges(fieldsUnread_);
        return;
    }
    // Nothing moved: bodies and older colliders are where the space has them.
    ++syncs_;
    refreshAttachments();
    for (Collider* c : fresh_) readCollider(*c);
    fresh_.clear();
}

// A new scene could sit at the old one's address, so comparing pointers is not enough. Both resets
// force a full sync and a regrouping.
void PhysicsSystem::sceneLoaded(Scene&) {
    syncedAll_ = false;
    groupedScene_ = nullptr;
}

void PhysicsSystem::fixedStep(float stepSeconds) {
    // Colliders only meet dynamic bodies in a step. Without one, a scene of moving
    // static colliders (a herd with its hit zones) leaves the sync to the next ray cast,
    // which then reads what moved and every collider's fields as if this step had.
    const bool anyDynamic =
        std::any_of(bodies_.begin(), bodies_.end(), [](const RigidBody* b) { return !b->isKinematic; });
    if (!anyDynamic) {
        fieldsUnread_ = true;
    } else if (!syncedAll_ || &engine_->scene() != syncedScene_) {
        syncTransforms();
    } else {
        syncChanges(true);
    }
    space_.step(stepSeconds);
    for (RigidBody* b : bodies_) {
        if (b->isKinematic) continue;
        RigidBody::Registration& r = b->registration_;
        Transform& t = b->transform();
        t.setPositionAndRotation(space_.bodyPosition(r.id), space_.bodyRotation(r.id));
        // Read back from the transform instead of reusing the space's values: conversion through a
        // parent may round, and syncBodies would take the difference for a move by the game.
        r.writtenPosition = t.position();
        r.writtenRotation = t.rotation();
    }
    // Comes after the poses are written, so receivers see the scene as the step left it.
    deliverEvents();
}

void PhysicsSystem::deliverEvents() {
    struct Delivery {
        Handle<SceneObject> receiver;
        Collision collision;
    };
    // Collected in full before any receiver runs, since a callback may change the colliders the
    // events refer to.
    std::vector<Delivery> deliveries;
    for (const ContactEvent& e : space_.beginEvents()) {
        Collider* a = colliderOf(e.a);
        Collider* b = colliderOf(e.b);
        if (!a || !b) continue;
        // Tells the collider's own object and, if the body sits on another object, that one too. A
        // child hit zone striking a static wall gives three deliveries: the zone, its body's
        // object and the wall.
        auto addFor = [&](Collider& self, Collider& other, const Vec3& normal, const Vec3& relative) {
            Collision c;
            c.other = Handle<SceneObject>(&other.object());
            c.point = e.point;
            c.normal = normal;
            c.relativeVelocity = relative;
            deliveries.push_back({Handle<SceneObject>(&self.object()), c});
            RigidBody* body = self.attachedRigidBody();
            if (body && &body->object() != &self.object()) deliveries.push_back({Handle<SceneObject>(&body->object()), c});
        };
        addFor(*a, *b, e.normal, e.relativeVelocity);
        // Flipped so that each receiver gets a normal pointing towards itself. A box landing on a
        // floor with normal (0, 1, 0) gives the floor (0, -1, 0).
        addFor(*b, *a, -e.normal, -e.relativeVelocity);
    }
    // Receivers may destroy or disable things; everything is looked up again through handles.
    for (const Delivery& d : deliveries) {
        SceneObject* receiver = d.receiver.get();
        if (!receiver || receiver->destroyPending() || !receiver->activeInHierarchy()) continue;
        // A callback may add or remove components, which would upset a loop over the receiver's
        // own list, so the loop runs over a copy made of handles.
        std::vector<Handle<Component>> components;
        for (const auto& c : receiver->components()) components.push_back(Handle<Component>(c.get()));
        for (const Handle<Component>& h : components) {
            Component* c = h.get();
            if (c && c->isActiveAndEnabled()) c->onCollisionBegin(d.collision);
        }
    }
}

// If the collider cannot be found, the point, normal and distance are still returned and the
// handles keep their defaults.
RayHit PhysicsSystem::toRayHit(const ShapeHit& hit) const {
    RayHit r;
    r.point = hit.point;
    r.normal = hit.normal;
    r.distance = hit.distance;
    if (Collider* c = colliderOf(hit.collider)) {
        r.collider = Handle<Collider>(c);
        r.object = Handle<SceneObject>(&c->object());
        r.rigidBody = Handle<RigidBody>(c->attachedRigidBody());
    }
    return r;
}

std::optional<RayHit> PhysicsSystem::rayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
    syncForQuery();
    const std::optional<ShapeHit> hit = space_.rayCast(origin, direction, maxDistance, mask, triggers);
    if (!hit) return std::nullopt;
    return toRayHit(*hit);
}

std::vector<RayHit> PhysicsSystem::rayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             LayerMask mask, QueryTriggers triggers) {
    syncForQuery();
    // scratch_ keeps its storage between casts. The hits arrive nearest first, and the conversion
    // below keeps that order.
    space_.rayCastAll(origin, direction, maxDistance, mask, triggers, scratch_);
    std::vector<RayHit> hits;
    hits.reserve(scratch_.size());
    for (const ShapeHit& h : scratch_) hits.push_back(toRayHit(h));
    return hits;
}

}  // namespace tl

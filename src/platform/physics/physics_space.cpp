// Collider and body bookkeeping and the fixed step of the physics space.
#include "platform/physics/physics_space.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/contact.hpp"
#include "platform/physics/heightfield.hpp"
#include "platform/physics/shape_ray.hpp"

namespace tl {

namespace {

// Shapes this close count as touching, so a resting body does not flicker in and
// out of contact (and raise a new collision-begin each time it settles).
constexpr float kContactMargin = 0.02f;
// Penetration left alone by the position correction, and the share of the rest it removes per step.
constexpr float kSlop = 0.005f;
// With a depth of 0.025, 0.020 lies above kSlop and 0.6 of it, 0.012, is removed in one step. The
// remainder is left to later steps, which avoids a visible jump.
constexpr float kCorrection = 0.6f;
// Slower impacts do not bounce, so resting contacts stay at rest.
constexpr float kBounceThreshold = 0.5f;

// Orders the slots before packing, so a pair has one key whichever side found the contact: (7, 3)
// and (3, 7) both put 3 in the high half and 7 in the low. removeCollider unpacks these halves.
uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Grows a copy of the shape, so the stored one keeps its size. A heightfield stays as it is.
// findContacts takes the same margin off the depth again.
WorldShape inflated(WorldShape w, float margin) {
    switch (w.type) {
        case ShapeType::sphere:
        case ShapeType::capsule: w.radius += margin; break;
        case ShapeType::box: w.halfExtents += Vec3(margin); break;
        case ShapeType::heightfield: break;
    }
    return w;
}

// Steps over 0 on wrap-around, since generation 0 marks a null id: 0xFFFFFFFF is followed by 1.
uint32_t nextGeneration(uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

}  // namespace

// All 32 bits set in each row: every layer meets every other until setLayersCollide clears a pair.
PhysicsSpace::PhysicsSpace() { layerCollisions_.fill(0xFFFFFFFFu); }

// Null for an index out of range, a freed slot or an id from an earlier occupant. The pointer goes
// into colliders_, so do not keep it across addCollider, which may grow the storage.
PhysicsSpace::ColliderSlot* PhysicsSpace::collider(ColliderId id) {
    if (id.index >= colliders_.size()) return nullptr;
    ColliderSlot& c = colliders_[id.index];
    return (c.live && c.generation == id.generation) ? &c : nullptr;
}

const PhysicsSpace::ColliderSlot* PhysicsSpace::collider(ColliderId id) const {
    return const_cast<PhysicsSpace*>(this)->collider(id);
}

PhysicsSpace::BodySlot* PhysicsSpace::body(BodyId id) {
    if (id.index >= bodies_.size()) return nullptr;
    BodySlot& b = bodies_[id.index];
    return (b.live && b.generation == id.generation) ? &b : nullptr;
}

const PhysicsSpace::BodySlot* PhysicsSpace::body(BodyId id) const { return const_cast<PhysicsSpace*>(this)->body(id); }

// When this is false, findContacts leaves the contact's spin terms unset, so the body is pushed
// but not turned by it.
bool PhysicsSpace::spins(const BodySlot& b) {
    return b.settings.spinsOnContact && !b.settings.freezeRotation && !b.settings.isKinematic;
}

// Accepts kNone, so the body of a static collider can be passed without a check first.
bool PhysicsSpace::isDynamic(uint32_t slot) const {
    return slot != kNone && bodies_[slot].live && !bodies_[slot].settings.isKinematic;
}

// ---- colliders --------------------------------------------------------------

ColliderId PhysicsSpace::addCollider(const ColliderSettings& settings, const Vec3& position, const Quat& rotation,
                                     const Vec3& scale) {
    uint32_t slot;
    if (!freeColliders_.empty()) {
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        slot = static_cast<uint32_t>(colliders_.size());
        colliders_.emplace_back();
        colliders_.back().generation = 1;
    }
    ColliderSlot& c = colliders_[slot];
    // The generation is carried across the reset below. Losing it would let ids of a removed
    // collider match the new occupant of the slot.
    const uint32_t generation = c.generation;
    c = ColliderSlot{};
    c.generation = generation;
    c.live = true;
    c.settings = settings;
    // The layer serves as an index and a bit position in the 32-entry collision table, so it must
    // stay in 0 to 31: 40 becomes 31 and -1 becomes 0.
    c.settings.layer = std::clamp(settings.layer, 0, 31);
    c.position = position;
    c.rotation = rotation;
    c.scale = scale;
    placeCollider(c);
    ++liveColliders_;
    // A refit can only move leaves that exist, so a collider joining the tree needs a rebuild. One
    // unseen by rays gets no leaf.
    if (!c.settings.unseenByRays) membershipChanged_ = true;
    return {slot, generation};
}

void PhysicsSpace::removeCollider(ColliderId id) {
    ColliderSlot* c = collider(id);
    if (!c) return;
    // Done while the slot is still live: otherwise the body would keep the slot in its list, and
    // followBody would go on moving it after reuse.
    detachFromBody(id.index);
    const bool inTree = !c->settings.unseenByRays;
    c->live = false;
    // Raising the generation here, not on reuse, makes all ids handed out for this collider stale
    // at once.
    c->generation = nextGeneration(c->generation);
    c->settings.shape.heightfield.reset();
    freeColliders_.push_back(id.index);
    --liveColliders_;
    if (inTree) membershipChanged_ = true;
    // Keys hold bare slot numbers. If they stayed, a new collider in this slot could look as if it
    // were already touching and raise no begin event. Erasing keeps the order that recordEvents'
    // binary search needs.
    std::erase_if(touching_, [&](uint64_t key) {
        return static_cast<uint32_t>(key >> 32) == id.index || static_cast<uint32_t>(key) == id.index;
    });
}

bool PhysicsSpace::contains(ColliderId id) const { return collider(id) != nullptr; }

// Derives the world shape and bounds from the settings and pose, so it has to follow every change
// to either. The argument must be an element of colliders_, because its slot number is worked out
// from its address.
void PhysicsSpace::placeCollider(ColliderSlot& c) {
    c.world = placeShape(c.settings.shape, c.position, c.rotation, c.scale);
    c.bounds = boundsOf(c.world);
    if (c.settings.unseenByRays) return;  // not in the tree: nothing to refit
    posesChanged_ = true;
    // The flag queues a slot once, however often it moves between two refreshes; refreshBroadPhase
    // clears it.
    if (!c.moved) {
        c.moved = true;
        movedSlots_.push_back(static_cast<uint32_t>(&c - colliders_.data()));
    }
}

void PhysicsSpace::setColliderPose(ColliderId id, const Vec3& position, const Quat& rotation, const Vec3& scale) {
    ColliderSlot* c = collider(id);
    if (!c) return;
    // An unchanged pose stops here, so sending the same pose again does not queue a refit.
    if (c->position == position && c->rotation == rotation && c->scale == scale) return;
    c->position = position;
    c->rotation = rotation;
    c->scale = scale;
    // The offset from the body is taken anew, or the next followBody would put the collider back
    // at its old place. With an unrotated body at x = 10, a collider set to x = 12 stores 2, and
    // follows to 17 when the body goes to 15.
    if (c->body != kNone) {
        const BodySlot& b = bodies_[c->body];
        const Quat inv = glm::inverse(b.rotation);
        c->bodyLocalPosition = inv * (position - b.position);
        c->bodyLocalRotation = inv * rotation;
    }
    placeCollider(*c);
}

void PhysicsSpace::setColliderSettings(ColliderId id, const ColliderSettings& settings) {
    ColliderSlot* c = collider(id);
    if (!c) return;
    ColliderSettings clamped = settings;
    // Clamped before the comparison, so sending layer 40 again matches the stored 31 and counts as
    // no change.
    clamped.layer = std::clamp(settings.layer, 0, 31);
    if (c->settings == clamped) return;
    // Compared before the old settings are overwritten: a collider that enters or leaves the tree
    // needs a rebuild rather than a refit.
    if (c->settings.unseenByRays != clamped.unseenByRays) membershipChanged_ = true;
    c->settings = clamped;
    placeCollider(*c);
    // A new shape changes the bounds from which the body's inertia is worked out.
    if (c->body != kNone) updateBodyMass(bodies_[c->body]);
}

const ColliderSettings* PhysicsSpace::colliderSettings(ColliderId id) const {
    const ColliderSlot* c = collider(id);
    return c ? &c->settings : nullptr;
}

const WorldShape* PhysicsSpace::worldShape(ColliderId id) const {
    const ColliderSlot* c = collider(id);
    return c ? &c->world : nullptr;
}

// Takes a slot, not an id, so the caller must have checked it. The collider keeps its pose and
// counts as static until it is attached again.
void PhysicsSpace::detachFromBody(uint32_t slot) {
    ColliderSlot& c = colliders_[slot];
    if (c.body == kNone) return;
    BodySlot& b = bodies_[c.body];
    std::erase(b.colliders, slot);
    c.body = kNone;
    updateBodyMass(b);
}

void PhysicsSpace::attachCollider(ColliderId id, BodyId bodyId) {
    ColliderSlot* c = collider(id);
    if (!c) return;
    BodySlot* b = body(bodyId);
    if (b && c->body == bodyId.index) return;
    // Runs before the test of b, so a null or stale body id detaches the collider and leaves it
    // static.
    detachFromBody(id.index);
    if (!b) return;
    c->body = bodyId.index;
    b->colliders.push_back(id.index);
    // Slot order makes the order in which followBody visits the colliders independent of the order
    // they were attached in.
    std::sort(b->colliders.begin(), b->colliders.end());
    const Quat inv = glm::inverse(b->rotation);
    c->bodyLocalPosition = inv * (c->position - b->position);
    c->bodyLocalRotation = inv * c->rotation;
    updateBodyMass(*b);
}

BodyId PhysicsSpace::colliderBody(ColliderId id) const {
    const ColliderSlot* c = collider(id);
    if (!c || c->body == kNone) return {};
    // removeBody clears the links of its colliders, so a link always leads to a live body and its
    // current generation gives a valid id.
    return {c->body, bodies_[c->body].generation};
}

// ---- bodies -----------------------------------------------------------------

BodyId PhysicsSpace::addBody(const BodySettings& settings, const Vec3& position, const Quat& rotation) {
    uint32_t slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
        bodies_.back().generation = 1;
    }
    BodySlot& b = bodies_[slot];
    const uint32_t generation = b.generation;
    b = BodySlot{};
    b.generation = generation;
    b.live = true;
    b.settings = settings;
    b.position = position;
    b.rotation = glm::normalize(rotation);
    updateBodyMass(b);
    return {slot, generation};
}

void PhysicsSpace::removeBody(BodyId id) {
    BodySlot* b = body(id);
    if (!b) return;
    // The colliders outlive the body: they stay registered at their last pose and become static.
    for (uint32_t slot : std::vector<uint32_t>(b->colliders)) colliders_[slot].body = kNone;
    b->colliders.clear();
    b->live = false;
    b->generation = nextGeneration(b->generation);
    freeBodies_.push_back(id.index);
}

bool PhysicsSpace::contains(BodyId id) const { return body(id) != nullptr; }

void PhysicsSpace::updateBodyMass(BodySlot& b) {
    // The floor keeps the inverse finite for a zero or negative mass. addForce uses the same
    // floor, so its acceleration mode cancels the mass exactly.
    const float mass = std::max(b.settings.mass, 1e-6f);
    b.inverseMass = 1.0f / mass;
    // Rotation is driven only by torques, so a sphere bounding the colliders is
    // inertia enough.
    float radius = 0.05f;
    // Takes the farthest corner of each collider's bounds from the body's position. Bounds
    // reaching 0.5 to both sides on each axis give a radius of about 0.87. Heightfields are left
    // out, and a body without colliders keeps 0.05, so the division below has no zero.
    for (uint32_t slot : b.colliders) {
        const Aabb& box = colliders_[slot].bounds;
        if (colliders_[slot].world.type == ShapeType::heightfield) continue;
        radius = std::max(radius, glm::length(glm::max(glm::abs(box.min - b.position), glm::abs(box.max - b.position))));
    }
    // The inertia of a solid sphere, two fifths of mass times radius squared: mass 2 and radius
    // 0.5 give 0.2, so the inverse is 5.
    b.inverseInertia = 1.0f / (0.4f * mass * radius * radius);
}

void PhysicsSpace::setBodySettings(BodyId id, const BodySettings& settings) {
    BodySlot* b = body(id);
    if (!b || b->settings == settings) return;
    b->settings = settings;
    // Spin the body already has is stopped here, since setAngularVelocity and addTorque ignore a
    // frozen body afterwards.
    if (settings.freezeRotation) b->angularVelocity = Vec3(0.0f);
    updateBodyMass(*b);
}

const BodySettings* PhysicsSpace::bodySettings(BodyId id) const {
    const BodySlot* b = body(id);
    return b ? &b->settings : nullptr;
}

// Each pose is computed from the stored offset, not from the previous pose, so rounding errors do
// not build up and the colliders keep their places relative to each other.
void PhysicsSpace::followBody(const BodySlot& b) {
    for (uint32_t slot : b.colliders) {
        ColliderSlot& c = colliders_[slot];
        c.position = b.position + b.rotation * c.bodyLocalPosition;
        c.rotation = glm::normalize(b.rotation * c.bodyLocalRotation);
        placeCollider(c);
    }
}

void PhysicsSpace::setBodyPose(BodyId id, const Vec3& position, const Quat& rotation) {
    BodySlot* b = body(id);
    if (!b) return;
    if (b->position == position && b->rotation == rotation) return;
    b->position = position;
    b->rotation = glm::normalize(rotation);
    followBody(*b);
}

Vec3 PhysicsSpace::bodyPosition(BodyId id) const {
    const BodySlot* b = body(id);
    return b ? b->position : Vec3(0.0f);
}

Quat PhysicsSpace::bodyRotation(BodyId id) const {
    const BodySlot* b = body(id);
    return b ? b->rotation : identityRotation();
}

Vec3 PhysicsSpace::velocity(BodyId id) const {
    const BodySlot* b = body(id);
    return b ? b->velocity : Vec3(0.0f);
}

void PhysicsSpace::setVelocity(BodyId id, const Vec3& v) {
    if (BodySlot* b = body(id)) b->velocity = v;
}

Vec3 PhysicsSpace::angularVelocity(BodyId id) const {
    const BodySlot* b = body(id);
    return b ? b->angularVelocity : Vec3(0.0f);
}

void PhysicsSpace::setAngularVelocity(BodyId id, const Vec3& w) {
    BodySlot* b = body(id);
    if (b && !b->settings.freezeRotation) b->angularVelocity = w;
}

// Force and acceleration gather in b->force until the next step uses and clears them; impulse and
// velocityChange alter the velocity at once. Acceleration is scaled by mass because step divides
// it out: 3 on a mass of 2 is stored as 6 and acts as 3.
void PhysicsSpace::addForce(BodyId id, const Vec3& f, ForceMode mode) {
    BodySlot* b = body(id);
    if (!b || b->settings.isKinematic) return;
    switch (mode) {
        case ForceMode::force: b->force += f; break;
        case ForceMode::acceleration: b->force += f * std::max(b->settings.mass, 1e-6f); break;
        case ForceMode::impulse: b->velocity += f * b->inverseMass; break;
        case ForceMode::velocityChange: b->velocity += f; break;
    }
}

void PhysicsSpace::addTorque(BodyId id, const Vec3& t, ForceMode mode) {
    BodySlot* b = body(id);
    if (!b || b->settings.isKinematic || b->settings.freezeRotation) return;
    switch (mode) {
        case ForceMode::force: b->torque += t; break;
        // Turned into a torque by dividing by the inverse inertia, which step multiplies back in.
        case ForceMode::acceleration: b->torque += t / b->inverseInertia; break;
        case ForceMode::impulse: b->angularVelocity += t * b->inverseInertia; break;
        case ForceMode::velocityChange: b->angularVelocity += t; break;
    }
}

void PhysicsSpace::addForceAtPosition(BodyId id, const Vec3& f, const Vec3& point, ForceMode mode) {
    const BodySlot* b = body(id);
    if (!b) return;
    const Vec3 arm = point - b->position;
    // Each call applies its own exclusions, so a body with frozen rotation still gets the linear
    // part. A force of 10 along y at an arm of 2 along x adds a torque of 20 about z.
    addForce(id, f, mode);
    addTorque(id, glm::cross(arm, f), mode);
}

// ---- world settings -----------------------------------------------------------

void PhysicsSpace::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        // Both rows are written to keep the table symmetric, since findContacts looks a pair up
        // from one side only.
        layerCollisions_[a] |= 1u << b;
        layerCollisions_[b] |= 1u << a;
    } else {
        layerCollisions_[a] &= ~(1u << b);
        layerCollisions_[b] &= ~(1u << a);
    }
}

bool PhysicsSpace::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerCollisions_[a] >> b) & 1u;
}

// ---- broad phase ------------------------------------------------------------

void PhysicsSpace::packLeaf(int leaf) const {
    // The leaf's collider slot must already be set: a rebuild assigns it before calling this, and
    // a refit keeps it.
    RayShape& s = rayShapes_[static_cast<size_t>(leaf)];
    const ColliderSlot& c = colliders_[s.collider];
    const WorldShape& w = c.world;
    s.type = static_cast<uint8_t>(w.type);
    s.trigger = c.settings.isTrigger ? 1 : 0;
    s.field = nullptr;
    // Clears numbers left by a previous shape, as when a capsule's leaf now holds a sphere and
    // fills only four of them.
    std::fill(std::begin(s.f), std::end(s.f), 0.0f);
    switch (w.type) {
        case ShapeType::sphere:
            s.f[0] = w.center.x, s.f[1] = w.center.y, s.f[2] = w.center.z, s.f[3] = w.radius;
            break;
        case ShapeType::box: {
            // The third axis as the ray test has always used it: across the first two.
            const Vec3 u2 = glm::cross(w.axes[0], w.axes[1]);
            s.f[0] = w.center.x, s.f[1] = w.center.y, s.f[2] = w.center.z;
            s.f[3] = w.halfExtents.x, s.f[4] = w.halfExtents.y, s.f[5] = w.halfExtents.z;
            // The axes are stored by component: f[6] to f[8] hold the x of all three, then come
            // the y and the z.
            s.f[6] = w.axes[0].x, s.f[7] = w.axes[1].x, s.f[8] = u2.x;
            s.f[9] = w.axes[0].y, s.f[10] = w.axes[1].y, s.f[11] = u2.y;
            s.f[12] = w.axes[0].z, s.f[13] = w.axes[1].z, s.f[14] = u2.z;
            break;
        }
        case ShapeType::capsule: {
            // Worked out when the leaf is packed, so the values are ready for rays without being
            // derived for each one.
            const CapsuleAxis axis = capsuleAxis(w.segmentA, w.segmentB);
            s.f[0] = w.segmentA.x, s.f[1] = w.segmentA.y, s.f[2] = w.segmentA.z;
            s.f[3] = w.segmentB.x, s.f[4] = w.segmentB.y, s.f[5] = w.segmentB.z, s.f[6] = w.radius;
            s.f[7] = axis.ba.x, s.f[8] = axis.ba.y, s.f[9] = axis.ba.z;
            s.f[10] = axis.len2, s.f[11] = axis.len;
            s.f[12] = axis.u.x, s.f[13] = axis.u.y, s.f[14] = axis.u.z;
            break;
        }
        case ShapeType::heightfield:
            s.f[0] = w.center.x, s.f[1] = w.center.y, s.f[2] = w.center.z;
            s.field = w.heightfield;
            break;
    }
    leafBounds_[static_cast<size_t>(leaf)] = c.bounds;
    leafLayers_[static_cast<size_t>(leaf)] = layerBit(c.settings.layer);
}

// Brings the tree in line with the colliders before a query. If only poses changed, the moved
// leaves are refitted; if colliders joined or left, everything is rebuilt, which covers waiting
// moves too. With neither flag set it does nothing.
void PhysicsSpace::refreshBroadPhase() const {
    if (!membershipChanged_ && posesChanged_) {
        movedLeaves_.clear();
        for (const uint32_t slot : movedSlots_) {
            colliders_[slot].moved = false;
            const int leaf = slot < leafOfSlot_.size() ? leafOfSlot_[slot] : -1;
            // A queued slot has no leaf if the last build did not include it.
            if (leaf < 0) continue;
            packLeaf(leaf);
            movedLeaves_.push_back(leaf);
        }
        movedSlots_.clear();
        tree_.refitLeaves(movedLeaves_, leafBounds_, leafLayers_);
        posesChanged_ = false;
        // Bodies that drifted far apart leave a refitted tree slow to search.
        if (tree_.currentArea() > 2.0f * tree_.builtArea() + 1e-3f) membershipChanged_ = true;
    }
    // A refit that let the tree degrade goes on to a rebuild in the same call: with a built area
    // of 100, that happens above 200.001.
    if (!membershipChanged_) return;
    std::vector<uint32_t> slots;
    std::vector<Aabb> boxes;
    std::vector<uint32_t> layers;
    slots.reserve(static_cast<size_t>(liveColliders_));
    for (uint32_t i = 0; i < colliders_.size(); ++i) {
        if (!colliders_[i].live || colliders_[i].settings.unseenByRays) continue;
        slots.push_back(i);
        boxes.push_back(colliders_[i].bounds);
        layers.push_back(layerBit(colliders_[i].settings.layer));
    }
    tree_.build(boxes, layers);
    rayShapes_.assign(slots.size(), RayShape{});
    leafBounds_.assign(slots.size(), Aabb{});
    leafLayers_.assign(slots.size(), 0u);
    // Every leaf is packed from current data below, so the queued moves have nothing left to do.
    for (const uint32_t slot : movedSlots_) colliders_[slot].moved = false;
    movedSlots_.clear();
    leafOfSlot_.assign(colliders_.size(), -1);
    for (int k = 0; k < tree_.leafCount(); ++k) {
        // The tree chooses its own leaf order. itemOfLeaf gives the position in boxes, and slots
        // turns that into a collider slot.
        const uint32_t slot = slots[tree_.itemOfLeaf(k)];
        rayShapes_[static_cast<size_t>(k)].collider = slot;
        leafOfSlot_[slot] = k;
        packLeaf(k);
    }
    membershipChanged_ = false;
    posesChanged_ = false;
}

// No shape test follows the tree query, so a result may have bounds that meet the box while its
// shape does not. Colliders unseen by rays are not in the tree and do not appear.
std::vector<ColliderId> PhysicsSpace::overlapBounds(const Aabb& box, LayerMask mask) const {
    refreshBroadPhase();
    std::vector<uint32_t> slots;
    tree_.query(box, [&](int leaf) {
        const uint32_t slot = rayShapes_[static_cast<size_t>(leaf)].collider;
        if (layerBit(colliders_[slot].settings.layer) & mask) slots.push_back(slot);
    });
    std::sort(slots.begin(), slots.end());
    std::vector<ColliderId> ids;
    ids.reserve(slots.size());
    for (uint32_t slot : slots) ids.push_back(colliderIdOf(slot));
    return ids;
}

// ---- step ---------------------------------------------------------------------

void PhysicsSpace::findContacts(float dt) {
    contacts_.clear();
    std::vector<uint32_t> candidates;
    for (uint32_t i = 0; i < colliders_.size(); ++i) {
        const ColliderSlot& c = colliders_[i];
        // The search starts from colliders of dynamic bodies, so two static or kinematic ones are
        // never paired, while a dynamic one finds both kinds.
        if (!c.live || c.settings.isTrigger || !isDynamic(c.body)) continue;
        // Looking as far ahead as the body moves this step finds an impact before it
        // sinks in; the solver then lets the gap close and no more.
        const float margin = kContactMargin + glm::length(bodies_[c.body].velocity) * dt;
        Aabb box = c.bounds;
        box.min -= Vec3(margin);
        box.max += Vec3(margin);
        candidates.clear();
        tree_.query(box, [&](int leaf) { candidates.push_back(rayShapes_[static_cast<size_t>(leaf)].collider); });
        // Tree order depends on the build; slot order does not.
        std::sort(candidates.begin(), candidates.end());
        const WorldShape probe = inflated(c.world, margin);
        for (uint32_t j : candidates) {
            if (j == i) continue;
            const ColliderSlot& o = colliders_[j];
            // Colliders of one body keep fixed places relative to each other, so they must not
            // push apart.
            if (o.settings.isTrigger || o.body == c.body) continue;
            if (!layersCollide(c.settings.layer, o.settings.layer)) continue;
            // Found from j's side, unless this one is out of the tree where j cannot see it.
            if (isDynamic(o.body) && j < i && !c.settings.unseenByRays) continue;
            ContactPoint cp;
            if (!collideShapes(probe, o.world, cp)) continue;
            // Turns the depth of the inflated probe back into that of the real shape, negative for
            // a gap. At speed 6 and dt 1/60 the margin is 0.12, so a gap of 0.05 is found as depth
            // 0.07 and stored as -0.05.
            cp.depth -= margin;
            Contact k;
            k.a = i;
            k.b = j;
            k.bodyA = c.body;
            k.bodyB = o.body;
            k.geometry = cp;
            const BodySlot& ba = bodies_[c.body];
            const Vec3 vb = o.body != kNone ? bodies_[o.body].velocity : Vec3(0.0f);
            k.relativeVelocity = ba.velocity - vb;
            // A kinematic body adds its velocity but no inverse mass: it pushes others and is not
            // pushed back.
            k.inverseMassSum = ba.inverseMass + (isDynamic(o.body) ? bodies_[o.body].inverseMass : 0.0f);
            if (spins(ba)) {
                k.armA = cp.point - ba.position;
                k.spinA = ba.inverseInertia;
                const Vec3 lever = glm::cross(k.armA, cp.normal);
                // A push off the centre also turns the body, so less impulse is needed for the
                // same change of speed at the point. An arm of 1 at right angles to the normal
                // with inverse inertia 5 adds 5.
                k.inverseMassSum += k.spinA * glm::dot(lever, lever);
            }
            if (isDynamic(o.body) && spins(bodies_[o.body])) {
                const BodySlot& bb = bodies_[o.body];
                k.armB = cp.point - bb.position;
                k.spinB = bb.inverseInertia;
                const Vec3 lever = glm::cross(k.armB, cp.normal);
                k.inverseMassSum += k.spinB * glm::dot(lever, lever);
            }
            // The geometric mean: 0.6 and 0.15 give 0.3, and a zero on either side removes
            // friction. Negative values count as zero, keeping the root defined.
            k.friction = std::sqrt(std::max(0.0f, c.settings.friction) * std::max(0.0f, o.settings.friction));
            const float bounce = std::clamp(std::max(c.settings.bounciness, o.settings.bounciness), 0.0f, 1.0f);
            // Reads the arms and spins set above, so it must come after them. Negative means the
            // shapes are closing.
            const float approach = glm::dot(contactVelocity(k), cp.normal);
            // A gap still open may be closed this step, but no further.
            const float allowed = cp.depth < 0.0f ? cp.depth / dt : 0.0f;
            // A bounce needs an approach fast enough to cross the gap this step. Touching shapes
            // closing at 4 with bounciness 0.5 aim for 2 apart; a gap of 0.05 at dt 1/60 allows
            // closing at up to 3 without any impulse.
            k.targetNormalSpeed = (bounce > 0.0f && approach < -kBounceThreshold && approach < allowed)
                                      ? -bounce * approach
                                      : allowed;
            contacts_.push_back(k);
        }
    }
}

void PhysicsSpace::solvePushOnly(Contact& k) {
    BodySlot& a = bodies_[k.bodyA];
    const bool bDynamic = isDynamic(k.bodyB);
    const Vec3 vb = k.bodyB != kNone ? bodies_[k.bodyB].velocity : Vec3(0.0f);
    const float wa = a.inverseMass, wb = bDynamic ? bodies_[k.bodyB].inverseMass : 0.0f;
    const Vec3& n = k.geometry.normal;

    Vec3 rel = a.velocity - vb;
    const float vn = glm::dot(rel, n);
    // The running total is kept at zero or above, not each change, so a later pass can take back
    // part of an earlier push but never pull. From 3, a correction of -1 leaves 2, and one of -5
    // leaves 0 with a change of -3.
    const float total = std::max(k.normalImpulse + (k.targetNormalSpeed - vn) / k.inverseMassSum, 0.0f);
    const float dj = total - k.normalImpulse;
    k.normalImpulse = total;
    a.velocity += n * (dj * wa);
    if (bDynamic) bodies_[k.bodyB].velocity -= n * (dj * wb);

    if (k.friction <= 0.0f) return;
    // Read again because the push above may have changed b's velocity.
    const Vec3 vb2 = k.bodyB != kNone ? bodies_[k.bodyB].velocity : Vec3(0.0f);
    rel = a.velocity - vb2;
    const Vec3 slide = rel - n * glm::dot(rel, n);
    Vec3 tangent = k.tangentImpulse - slide / k.inverseMassSum;
    const float limit = k.friction * k.normalImpulse;
    const float len = glm::length(tangent);
    // Friction may not exceed its share of the normal impulse: 0.5 times 4 gives a limit of 2, so
    // a tangent of length 5 is scaled by 0.4. The length is above zero whenever this divides.
    if (len > limit) tangent *= limit / len;
    const Vec3 change = tangent - k.tangentImpulse;
    k.tangentImpulse = tangent;
    a.velocity += change * wa;
    if (bDynamic) bodies_[k.bodyB].velocity -= change * wb;
}

Vec3 PhysicsSpace::contactVelocity(const Contact& k) const {
    const BodySlot& a = bodies_[k.bodyA];
    Vec3 va = a.velocity;
    // Adds the speed that spin gives the contact point. Without spin terms the arm is unset and
    // the linear velocity is used alone.
    if (k.spinA > 0.0f) va += glm::cross(a.angularVelocity, k.armA);
    Vec3 vb(0.0f);
    if (k.bodyB != kNone) {
        const BodySlot& b = bodies_[k.bodyB];
        vb = b.velocity;
        if (k.spinB > 0.0f) vb += glm::cross(b.angularVelocity, k.armB);
    }
    return va - vb;
}

// The impulse acts on a, its opposite on b when b is dynamic.
void PhysicsSpace::applyContactImpulse(const Contact& k, const Vec3& impulse) {
    BodySlot& a = bodies_[k.bodyA];
    a.velocity += impulse * a.inverseMass;
    if (k.spinA > 0.0f) a.angularVelocity += glm::cross(k.armA, impulse) * k.spinA;
    // A static or kinematic b absorbs the impulse without changing its velocity.
    if (!isDynamic(k.bodyB)) return;
    BodySlot& b = bodies_[k.bodyB];
    b.velocity -= impulse * b.inverseMass;
    if (k.spinB > 0.0f) b.angularVelocity -= glm::cross(k.armB, impulse) * k.spinB;
}

void PhysicsSpace::solveContacts() {
    // Solving one contact disturbs others on the same body, so the list is swept several times and
    // the impulses settle towards values that suit them all.
    for (int it = 0; it < iterations_; ++it) {
        for (Contact& k : contacts_) {
            const Vec3& n = k.geometry.normal;
            // With no spin on either side the cross products would add nothing, so the linear
            // version does the same work for less.
            if (k.spinA <= 0.0f && k.spinB <= 0.0f) {
                solvePushOnly(k);
                continue;
            }
            Vec3 rel = contactVelocity(k);
            const float vn = glm::dot(rel, n);
            // Clamps the total as solvePushOnly does, but the speed measured and the impulse
            // applied include spin.
            const float total = std::max(k.normalImpulse + (k.targetNormalSpeed - vn) / k.inverseMassSum, 0.0f);
            const float dj = total - k.normalImpulse;
            k.normalImpulse = total;
            applyContactImpulse(k, n * dj);

            if (k.friction <= 0.0f) continue;
            rel = contactVelocity(k);
            const Vec3 slide = rel - n * glm::dot(rel, n);
            Vec3 tangent = k.tangentImpulse - slide / k.inverseMassSum;
            const float limit = k.friction * k.normalImpulse;
            const float len = glm::length(tangent);
            if (len > limit) tangent *= limit / len;
            const Vec3 change = tangent - k.tangentImpulse;
            k.tangentImpulse = tangent;
            applyContactImpulse(k, change);
        }
    }
}

void PhysicsSpace::recordEvents() {
    touchingNow_.clear();
    for (const Contact& k : contacts_) {
        const uint64_t key = pairKey(k.a, k.b);
        // touching_ holds the pairs of the previous step in sorted order, as this search requires.
        const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
        // Overlap, or a gap the solver had to stop from closing any further, starts a
        // touch; a pair already touching stays so within the margin.
        const bool touches = k.geometry.depth >= -1e-4f || k.normalImpulse > 0.0f;
        // At a gap of 0.01 with no impulse, a pair that was touching continues, while a new pair
        // does not begin.
        if (touches || (was && k.geometry.depth > -kContactMargin)) {
            touchingNow_.push_back(key);
            if (!was) {
                // The relative velocity was stored before the solver ran, so the event reports the
                // speed of the impact, not what was left after it.
                beginEvents_.push_back({colliderIdOf(k.a), colliderIdOf(k.b), k.geometry.point, k.geometry.normal,
                                        k.relativeVelocity});
            }
        }
    }
    std::sort(touchingNow_.begin(), touchingNow_.end());
    touchingNow_.erase(std::unique(touchingNow_.begin(), touchingNow_.end()), touchingNow_.end());
    // Pairs not seen this step drop out here and will raise a new event when they meet again.
    std::swap(touching_, touchingNow_);
}

void PhysicsSpace::step(float dt) {
    // Cleared even when dt is rejected below, so events of an earlier step are not reported twice.
    beginEvents_.clear();
    // Written this way round to reject NaN as well as zero and negative values. Gathered forces
    // stay for the next real step.
    if (!(dt > 0.0f)) return;

    for (BodySlot& b : bodies_) {
        if (!b.live) continue;
        if (b.settings.isKinematic) {
            // Forces on a kinematic body are dropped, so none build up to act if it later becomes
            // dynamic.
            b.force = b.torque = Vec3(0.0f);
            continue;
        }
        const Vec3 accel = (b.settings.useGravity ? gravity_ : Vec3(0.0f)) + b.force * b.inverseMass;
        // Drag scales the velocity after acceleration: 0.5 at dt 0.02 keeps 0.99 of it. The floor
        // at zero stops a large drag from reversing the motion.
        b.velocity = (b.velocity + accel * dt) * std::max(0.0f, 1.0f - b.settings.drag * dt);
        if (b.settings.freezeRotation) {
            b.angularVelocity = Vec3(0.0f);
        } else {
            b.angularVelocity = (b.angularVelocity + b.torque * (b.inverseInertia * dt)) *
                                std::max(0.0f, 1.0f - b.settings.angularDrag * dt);
        }
        b.force = b.torque = Vec3(0.0f);
    }

    // Takes in poses and settings changed since the last refresh; findContacts queries the tree
    // and does not refresh it.
    refreshBroadPhase();
    findContacts(dt);
    solveContacts();

    std::vector<uint8_t> moved(bodies_.size(), 0);
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        BodySlot& b = bodies_[i];
        if (!b.live || b.settings.isKinematic) continue;
        // Moves with the solved velocity, so the limits set by the contacts hold for this
        // movement.
        b.position += b.velocity * dt;
        const Vec3& w = b.angularVelocity;
        if (w != Vec3(0.0f)) {
            const Quat spin(0.0f, w.x, w.y, w.z);
            // Adds half of spin times rotation times dt, a first-order step that lengthens the
            // quaternion slightly, hence the normalize.
            b.rotation = glm::normalize(b.rotation + (spin * b.rotation) * (0.5f * dt));
        }
        moved[i] = 1;
    }
    // Push apart what still overlaps once the velocities have acted.
    for (const Contact& k : contacts_) {
        const bool bDynamic = isDynamic(k.bodyB);
        const Vec3 vb = k.bodyB != kNone ? bodies_[k.bodyB].velocity : Vec3(0.0f);
        const float separating = glm::dot(bodies_[k.bodyA].velocity - vb, k.geometry.normal);
        // Estimates the depth left after the move, since contacts are not searched again. A depth
        // of 0.03 separating at 0.6 with dt 1/60 leaves 0.02; 0.015 of that is above kSlop, and
        // 0.009 is corrected.
        const float depth = k.geometry.depth - separating * dt;
        if (depth <= kSlop) continue;
        const float share = (depth - kSlop) * kCorrection / k.inverseMassSum;
        // Shifts the position alone, so pushing shapes apart adds no speed. The lighter body takes
        // the larger part.
        bodies_[k.bodyA].position += k.geometry.normal * (share * bodies_[k.bodyA].inverseMass);
        if (bDynamic) bodies_[k.bodyB].position -= k.geometry.normal * (share * bodies_[k.bodyB].inverseMass);
    }
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        // Waits until both the move and the correction are done, so each collider is placed once,
        // at its final pose.
        if (moved[i]) followBody(bodies_[i]);
    }

    // Comes after the solver because a touch can depend on the normal impulse it found.
    recordEvents();
}

}  // namespace tl

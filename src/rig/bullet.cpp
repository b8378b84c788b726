// AS_Bullet: bullet flight: creation checks, per-frame hit and look-ahead rays, pushes, zone calls and the miss count.
#include "rig/bullet.hpp"

#include <algorithm>

#include "core/match_state.hpp"
#include "core/pref_keys.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/action_camera.hpp"
#include "rig/action_preset.hpp"
#include "rig/shot_card.hpp"

namespace tl {

namespace {

// Flies a round by casting rays. At its start it takes the ballistics of the chosen rifle, checks
// for a hit close by and, if there is none, scans far ahead for hit zones. Each frame until it is
// finished it checks the path flown since the last check plus a reach ahead, and looks for a zone
// to remember as target. The physics step steers towards that target only while TargetLocked is
// set. lastChecked_ links one hit check to the next, and hited ends the checks.
constexpr const char* kPlayerTag = "Player";
constexpr const char* kMainCameraTag = "MainCamera";

struct Ballistics {
    int hitForce;
    float forceShoot;
    float firstRaylength;
};

// Heavier rifles push harder, fly faster and see further ahead.
constexpr Ballistics kBallistics[] = {
    {200, 300.0f, 1000.0f},  {250, 400.0f, 1200.0f},  {300, 500.0f, 1400.0f},  {350, 800.0f, 1500.0f},
    {400, 1200.0f, 1700.0f}, {500, 1500.0f, 2000.0f}, {650, 2000.0f, 2500.0f},
};

bool onTerrain(const RayHit& hit) {
    // Either the struck collider is terrain itself or the struck object carries a terrain
    // collider.
    if (dynamic_cast<const TerrainCollider*>(hit.collider.get())) return true;
    const SceneObject* object = hit.object.get();
    return object && object->getComponent<TerrainCollider>();
}

}  // namespace

void AS_Bullet::applyBallistics(int gun) {
    // Weapon numbers start at 1 and the table at 0: gun 1 reads the first row, gun 7 the last,
    // while 0 or 8 leaves the fields as the template set them.
    if (gun < 1 || gun > static_cast<int>(std::size(kBallistics))) return;
    const Ballistics& b = kBallistics[gun - 1];
    HitForce = b.hitForce;
    ForceShoot = b.forceShoot;
    FirstRaylength = b.firstRaylength;
}

bool AS_Bullet::countsAsTarget(const SceneObject& other) const {
    // Comparing with the round's own tag also leaves out the round itself and others fired with
    // it.
    return !other.compareTag(kPlayerTag) && !other.compareTag(object().tag());
}

bool AS_Bullet::alreadyHit(const SceneObject& other) const {
    return std::any_of(objectHittedList.begin(), objectHittedList.end(),
                       [&](const Handle<SceneObject>& h) { return h.get() == &other; });
}

void AS_Bullet::onStart() {
    gun_ = prefs().getInt(keys::gun);
    applyBallistics(gun_);
    firedAt_ = time().fixedTime;
    joinBulletCamera();
    // A hit in the creation check measures its run from here, not from the world's origin.
    pointShoot = transform().position();
    lastChecked_ = pointShoot;
    if (!hitCheck(true)) longDetection();
    pointShoot = transform().position();
    if (RigidBody* body = object().getComponent<RigidBody>()) body->addForce(transform().forward() * ForceShoot);
    scene().destroy(object(), static_cast<float>(LifeTime));
    setRendererShown(false);
}

void AS_Bullet::joinBulletCamera() {
    AS_ActionCamera* camera = scene().findComponent<AS_ActionCamera>();
    if (!camera) return;
    actionPreset = camera->GetPresets();
    AS_ActionPreset* preset = actionPreset.get();
    if (!preset) return;
    preset->Initialize();
    preset->Shoot(object());
    BulletRaylength = preset->BulletRaylength;
    RunningRaylength = preset->RunningRaylength;
    FirstRaylength = preset->FirstRaylength;
}

AS_ActionPreset* AS_Bullet::reporting() const { return actionPreset.get(); }

void AS_Bullet::recordShot(float distance, const std::string& zone) {
    ShotCard* card = scene().findComponent<ShotCard>();
    if (!card) return;
    // The hit ray reaches ahead of the round, and less far in slow motion, so the time until a hit
    // is seen is not the time the round takes: the distance over its speed is.
    const RigidBody* body = object().getComponent<RigidBody>();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    const float flight = speed > 0.0f ? distance / speed : static_cast<float>(time().fixedTime - firedAt_);
    card->recordHit({distance, zone, flight, gun_});
}

void AS_Bullet::onUpdate() {
    if (!hited) {
        hitCheck(false);
        lookAhead();
    }
    if (AS_ActionPreset* preset = reporting(); preset && hitcount >= targetcount) {
        if (AS_ActionCamera* camera = preset->ActionCam.get()) camera->ObjectFollowing.reset();
    }
    showNearCamera();
}

void AS_Bullet::onStep() {
    if (!TargetLocked) return;
    RigidBody* body = object().getComponent<RigidBody>();
    SceneObject* target = targetLookat.get();
    if (!body || !target) return;
    // The speed is read before turning and given back along the new forward, so steering changes
    // direction only. The aim point is the target's position plus the offset stored when it was
    // seen, so it follows the target as it moves but not as it rotates.
    const float speed = glm::length(body->velocity());
    transform().lookAt(target->transform().position() + targetLookatOffset);
    body->setVelocity(transform().forward() * speed);
}

bool AS_Bullet::hitCheck(bool first) {
    const Vec3 forward = transform().forward();
    const float reach = std::max(BulletRaylength * time().timeScale, kShortestHitRay);
    const std::vector<RayHit> hits = pathHits(forward, reach);
    bool processed = false;
    bool struckZone = false;
    // One ray can pass through an animal's body and head; the card tells the first hit's distance
    // and the head, which is how the animal counts it.
    float firstZoneDistance = 0.0f;
    std::string zoneStruck;
    for (const RayHit& hit : hits) {
        SceneObject* other = hit.object.get();
        if (!hit.collider || !other || !countsAsTarget(*other) || alreadyHit(*other)) continue;
        AS_BulletHiter* zone = other->getComponent<AS_BulletHiter>();
        // Leaves and soft cover let the round through unmarked, to whatever stands behind them.
        if (passesThrough(hit)) continue;
        // The round ended in the animal: what lies behind it is neither pushed nor counted as a miss.
        if (!zone && struckZone) continue;
        processed = true;
        TargetLocked = false;
        targetLookat.reset();
        objectHittedList.emplace_back(other);
        transform().setPosition(hit.point);
        if (RigidBody* body = hit.rigidBody.get()) {
            body->addForceAtPosition(forward * static_cast<float>(HitForce), hit.point);
        }
        const bool terrain = onTerrain(hit);
        if (zone) {
            zone->PositionFocusOffset = hit.point - other->transform().position();
            spawnImpact(zone->ParticleHit, hit, terrain);
            if (first) {
                cameraLook = true;
            } else if (AS_ActionPreset* preset = reporting()) {
                preset->TargetHited(*other, object(), *zone);
            }
            zone->OnHit(hit, *this);
            runningLength = glm::distance(pointShoot, transform().position());
            const std::string name = ShotCard::zoneName(*zone);
            if (!struckZone) firstZoneDistance = runningLength;
            if (!struckZone || name == "head") zoneStruck = name;
            struckZone = true;
            scene().destroy(object());
        } else {
            spawnImpact(ParticleHit, hit, terrain);
            ++FPSInputControllerState::firecount;
            log().info("first called");
        }
        if (DestroyWhenHit || hitcount >= HitCountMax || terrain) hited = true;
        // Nothing behind a wall or the ground is reached by the same round.
        if (hited && !zone) break;
    }
    if (struckZone) recordShot(firstZoneDistance, zoneStruck);
    if (hited) {
        if (AS_ActionPreset* preset = reporting()) preset->OnBulletDestroy();
        scene().destroy(object());
    }
    lastChecked_ = transform().position();
    return processed;
}

std::vector<RayHit> AS_Bullet::pathHits(const Vec3& forward, float reach) const {
    PhysicsSystem& world = context().service<PhysicsSystem>();
    const Vec3 here = transform().position();
    const Vec3 flown = here - lastChecked_;
    const float flownLength = glm::length(flown);
    // A round flies several metres a physics step, and a frame may hold several steps or,
    // in slow motion, none: the ray starts where the last check ended, not where the round is.
    if (flownLength < kSamePlace) return world.rayCastAll(here, forward, reach, ignoreWalkThru);
    const Vec3 along = flown / flownLength;
    if (glm::dot(along, forward) >= kStraightFlight) {
        // For example, 15 flown and a reach of 20 become one ray of 35 from the last check.
        return world.rayCastAll(lastChecked_, forward, flownLength + reach, ignoreWalkThru);
    }
    // The round turned (homing, or falling under gravity): the path it flew, then the reach ahead.
    std::vector<RayHit> hits = world.rayCastAll(lastChecked_, along, flownLength, ignoreWalkThru);
    for (RayHit& ahead : world.rayCastAll(here, forward, reach, ignoreWalkThru)) {
        // An object found on the flown path can also lie on the ray ahead; only its earlier hit is
        // kept.
        const bool seen = std::any_of(hits.begin(), hits.end(),
                                      [&](const RayHit& h) { return h.object.get() == ahead.object.get(); });
        if (seen) continue;
        // Distances then count from the last check for both rays: a hit 3 ahead after 15 flown
        // becomes 18.
        ahead.distance += flownLength;
        hits.push_back(std::move(ahead));
    }
    return hits;
}

void AS_Bullet::spawnImpact(const Handle<SceneObject>& effect, const RayHit& hit, bool terrain) {
    SceneObject* original = effect.get();
    if (!original) return;
    const Transform* at = hit.transform();
    SceneObject& made = scene().spawn(*original, hit.point, at ? at->rotation() : identityRotation());
    // Replaces the rotation given at spawning: on terrain the effect faces out of the ground,
    // elsewhere it faces along the flight.
    made.transform().setRotation(lookRotation(terrain ? hit.normal : transform().forward()));
    scene().destroy(made, kImpactLifetime);
}

void AS_Bullet::longDetection() {
    targetcount = 0;
    PhysicsSystem& world = context().service<PhysicsSystem>();
    const std::vector<RayHit> hits =
        world.rayCastAll(transform().position(), transform().forward(), FirstRaylength, ignoreWalkThru);
    for (const RayHit& hit : hits) {
        SceneObject* other = hit.object.get();
        if (!hit.collider || !other || !countsAsTarget(*other)) continue;
        AS_BulletHiter* zone = other->getComponent<AS_BulletHiter>();
        if (!zone) continue;
        ++targetcount;
        zone->PositionFocusOffset = hit.point - other->transform().position();
        targetLookat = other;
        targetLookatOffset = zone->PositionFocusOffset;
        if (AS_ActionPreset* preset = reporting()) preset->FirstDetected(*other, object(), *zone);
    }
}

std::optional<RayHit> AS_Bullet::firstStop(const Vec3& forward, float length) const {
    PhysicsSystem& world = context().service<PhysicsSystem>();
    std::optional<RayHit> hit = world.rayCast(transform().position(), forward, length, ignoreWalkThru);
    if (!hit || !passesThrough(*hit)) return hit;
    // Only when soft cover is nearest is the whole ray looked at.
    for (RayHit& behind : world.rayCastAll(transform().position(), forward, length, ignoreWalkThru)) {
        if (!passesThrough(behind)) return std::move(behind);
    }
    return std::nullopt;
}

bool AS_Bullet::passesThrough(const RayHit& hit) {
    const Collider* collider = hit.collider.get();
    const SceneObject* other = hit.object.get();
    return collider && !collider->stopsBullets && !(other && other->getComponent<AS_BulletHiter>());
}

void AS_Bullet::lookAhead() {
    const auto hit = firstStop(transform().forward(), RunningRaylength);
    if (!hit || cameraLook) return;
    SceneObject* other = hit->object.get();
    if (!hit->collider || !other || !countsAsTarget(*other)) return;
    cameraLook = true;
    AS_BulletHiter* zone = other->getComponent<AS_BulletHiter>();
    if (!zone) return;
    zone->PositionFocusOffset = hit->point - other->transform().position();
    targetLookat = other;
    targetLookatOffset = zone->PositionFocusOffset;
    if (AS_ActionPreset* preset = reporting()) preset->TargetDetected(*other, object(), *zone);
}

void AS_Bullet::showNearCamera() {
    SceneObject* view = scene().findWithTag(kMainCameraTag);
    if (!view || !view->getComponent<Camera>()) return;
    // The renderers are only ever switched on here, so a round once shown stays shown even if the
    // camera comes close again.
    if (glm::distance(view->transform().position(), transform().position()) > kHiddenNearCamera) {
        setRendererShown(true);
    }
}

void AS_Bullet::setRendererShown(bool shown) {
    for (MeshRenderer* renderer : object().getComponentsInChildren<MeshRenderer>(true)) renderer->setEnabled(shown);
}

void AS_Bullet::remapReferences(const CloneMap& map) {
    map.remap(ParticleHit);
    map.remap(targetLookat);
    map.remap(actionPreset);
    for (auto& h : objectHittedList) map.remap(h);
}

}  // namespace tl

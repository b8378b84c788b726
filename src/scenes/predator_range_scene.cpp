// "PredatorRange" and the predator placers.
#include "scenes/predator_range_scene.hpp"

#include "scenes/animal_range.hpp"

#include <string>

#include "animals/bear_roaming_biter.hpp"
#include "animals/bear_run_stopper.hpp"
#include "animals/bear_snow.hpp"
#include "animals/lion_attacker.hpp"
#include "animals/wolf_attacker.hpp"
#include "animals/wolf_idle.hpp"
#include "animals/wolf_patrol.hpp"
#include "core/level_counters.hpp"
#include "level/player_health.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// The range stands in for a level choice too: it sets the kill target, which would
// otherwise be 0, won at once, and hold the rifle 2 s into the run.
class RangeKillTarget : public ComponentOf<RangeKillTarget> {
public:
    // Copied into the shared counter once, in onWake, so it has to be set before the component
    // wakes; a later change does not reach the counter.
    int target = 0;
    void onWake() override { DragonCounterState::totalanimals = target; }
    const char* typeName() const override { return "RangeKillTarget"; }
};

/// Every predator of the range but the run-stopping bear counts its kill.
constexpr int kCountedPredators = 11;

// Builds the bare creature without behaviour; the callers test the result before they wire it. A
// placement without a first waypoint puts it at the origin, which on this range is where the
// hunter stands.
Creature creatureAt(Scene& scene, const char* kind, const PatrolPlacement& placement) {
    const Vec3 at = placement.waypoints[0] ? placement.waypoints[0]->transform().position() : Vec3(0.0f);
    return buildCreature(scene, kind, placement.name, at);
}

/// The fields every patrolling predator shares.
template <class Predator>
Predator& wirePatrol(const Creature& beast, const PatrolPlacement& placement) {
    // Dereferences the root, so callers pass only a creature that tested true. The template needs
    // nothing of Predator but these field names, so a class that renames one no longer compiles
    // here.
    auto& behaviour = beast.root->addComponent<Predator>();
    behaviour.myTransform = beast.root;
    behaviour.starttarget = placement.waypoints[0];
    behaviour.target2 = placement.waypoints[1];
    behaviour.target3 = placement.waypoints[2];
    behaviour.target4 = placement.waypoints[3];
    behaviour.player = placement.hunter;
    behaviour.deathsound = placement.deathSound;
    return behaviour;
}

// The roaming counterpart of wirePatrol, for classes that call the same things `Myself` and
// `myplayer`. It hands over no waypoints: the placement's first one has already set the starting
// place, and the stops come from the scene. The returned reference lets a caller add what only its
// own class takes.
template <class Bear>
Bear& wireRoaming(const Creature& bear, const PatrolPlacement& placement) {
    auto& behaviour = bear.root->addComponent<Bear>();
    behaviour.Myself = bear.root;
    behaviour.myplayer = placement.hunter;
    return behaviour;
}

/// An attack route of `count` points from (x, z) to near the hunter at the origin, ending `last` away from him.
template <size_t N>
std::array<SceneObject*, N> routeTowardsHunter(Scene& scene, const HuntGround& range, const std::string& name,
                                               float x, float z, float last) {
    std::array<SceneObject*, N> route{};
    const Vec2 from{x, z};
    // The end point lies on the line from the hunter to (x, z), `last` units out. The start must
    // not be the origin, since a zero vector has no direction to normalize.
    const Vec2 to = glm::normalize(from) * last;
    for (size_t i = 0; i < N; ++i) {
        // Counting from i + 1 leaves out the start and lands the last point exactly on `to`. For
        // LionA, (-40, 60) with N = 2 and last = 8 gives about (-22.2, 33.3) and then (-4.4, 6.7).
        const Vec2 p = glm::mix(from, to, static_cast<float>(i + 1) / static_cast<float>(N));
        // The second component of the 2D point is the world's z.
        route[i] = &placeMarker(scene, range, name + "_attack" + std::to_string(i + 1), p.x, p.y);
    }
    return route;
}

}  // namespace

Creature placeAttackingWolf(Scene& scene, const PatrolPlacement& placement) {
    Creature wolf = creatureAt(scene, "wolf", placement);
    if (!wolf) return wolf;
    auto& behaviour = wirePatrol<Wolf_Controller>(wolf, placement);
    // A placement has three run points for five fields, hence the repeats; setAttackRoute can
    // replace all five afterwards.
    behaviour.attackpoint1 = placement.runPoints[0];
    behaviour.attackpoint2 = placement.runPoints[1];
    behaviour.attackpoint3 = placement.runPoints[2];
    behaviour.attackpoint4 = placement.runPoints[2];
    behaviour.attackpoint5 = placement.runPoints[2];
    return wolf;
}

Creature placePatrollingWolf(Scene& scene, const PatrolPlacement& placement) {
    Creature wolf = creatureAt(scene, "wolf", placement);
    if (wolf) wirePatrol<Wolf_Controller_New>(wolf, placement);
    return wolf;
}

Creature placeStandingWolf(Scene& scene, const PatrolPlacement& placement) {
    Creature wolf = creatureAt(scene, "wolf", placement);
    if (!wolf) return wolf;
    // Wired by hand because this class gets no patrol targets, which wirePatrol would try to set.
    // The first waypoint still decides where the wolf stands.
    auto& behaviour = wolf.root->addComponent<Wolf_Idle>();
    behaviour.myTransform = wolf.root;
    behaviour.player = placement.hunter;
    behaviour.deathsound = placement.deathSound;
    return wolf;
}

Creature placeLion(Scene& scene, const PatrolPlacement& placement) {
    Creature lion = creatureAt(scene, "lion", placement);
    if (!lion) return lion;
    auto& behaviour = wirePatrol<LionController>(lion, placement);
    // Only two run points are read, so the third may stay null, as it does for both lions of the
    // range.
    behaviour.attackpoint1 = placement.runPoints[0];
    behaviour.attackpoint2 = placement.runPoints[1];
    // Replaces the class's own default for the field, so a lion placed here bites at the reachable
    // distance.
    behaviour.attackdistance = LionController::kReachableBite;
    return lion;
}

Creature placeSnowBear(Scene& scene, const PatrolPlacement& placement) {
    Creature bear = creatureAt(scene, "bear", placement);
    if (bear) wirePatrol<Bear_Controller_Snow>(bear, placement);
    return bear;
}

Creature placeRunStoppingBear(Scene& scene, const PatrolPlacement& placement) {
    Creature bear = creatureAt(scene, "bear", placement);
    // The placement's death sound goes unused here, unlike in placeRoamingBear.
    if (bear) wireRoaming<BearEnemy>(bear, placement);
    return bear;
}

Creature placeRoamingBear(Scene& scene, const PatrolPlacement& placement) {
    Creature bear = creatureAt(scene, "bear", placement);
    if (bear) wireRoaming<BearEnemy1>(bear, placement).deathsound = placement.deathSound;
    return bear;
}

// Call it after placeAttackingWolf, whose run points it overwrites. An empty creature, or one
// without a Wolf_Controller such as a patrolling wolf or a lion, is left as it is.
void setAttackRoute(const Creature& wolf, const std::array<SceneObject*, 5>& route) {
    auto* behaviour = wolf.root ? wolf.root->getComponent<Wolf_Controller>() : nullptr;
    if (!behaviour) return;
    behaviour->attackpoint1 = route[0];
    behaviour->attackpoint2 = route[1];
    behaviour->attackpoint3 = route[2];
    behaviour->attackpoint4 = route[3];
    behaviour->attackpoint5 = route[4];
}

void buildPredatorRangeScene(Scene& scene) {
    // Comes first because the markers and placements below are all made on this ground.
    const HuntGround range = placeAnimalRange(scene, SkyLook::day, 11);
    scene.createObject("PlayerHealth").addComponent<PlayerHealth>();
    // Six wolves, two lions, two snow bears and the roaming bear make the 11. Adding or removing a
    // counted predator means changing kCountedPredators too, or the target no longer matches the
    // range.
    scene.createObject("KillTarget").addComponent<RangeKillTarget>().target = kCountedPredators;

    // Placed out of each other's line from the hunter, so a shot at one meets nobody else.
    // WolfA is the nearest attacker and reaches the hunter well before the others.
    const Creature wolfA = placeAttackingWolf(scene, patrolPlacement(scene, range, "WolfA", -6.0f, 22.0f, 6.0f));
    // Starts from (-6, 20), about 20.9 units out, and closes in by fifths: the first point is near
    // (-5.1, 17.0), the fifth near (-1.4, 4.8), 5 units from the hunter.
    setAttackRoute(wolfA, routeTowardsHunter<5>(scene, range, "WolfA", -6.0f, 20.0f, 5.0f));
    const Creature wolfB = placeAttackingWolf(scene, patrolPlacement(scene, range, "WolfB", 40.0f, 60.0f));
    setAttackRoute(wolfB, routeTowardsHunter<5>(scene, range, "WolfB", 36.0f, 58.0f, 5.0f));

    placePatrollingWolf(scene, patrolPlacement(scene, range, "WolfWalkerA", -25.0f, 40.0f));
    placePatrollingWolf(scene, patrolPlacement(scene, range, "WolfWalkerB", 20.0f, 75.0f));
    placeStandingWolf(scene, patrolPlacement(scene, range, "WolfWatcherA", 12.0f, 30.0f));
    placeStandingWolf(scene, patrolPlacement(scene, range, "WolfWatcherB", -15.0f, 60.0f));

    PatrolPlacement lionA = patrolPlacement(scene, range, "LionA", -45.0f, 70.0f);
    // Lions get their route before they are placed, the reverse of the wolves: placeLion reads it
    // from the placement, and setAttackRoute finds only a Wolf_Controller.
    const auto lionRouteA = routeTowardsHunter<2>(scene, range, "LionA", -40.0f, 60.0f, 8.0f);
    lionA.runPoints = {lionRouteA[0], lionRouteA[1], nullptr};
    placeLion(scene, lionA);
    PatrolPlacement lionB = patrolPlacement(scene, range, "LionB", 70.0f, 40.0f);
    const auto lionRouteB = routeTowardsHunter<2>(scene, range, "LionB", 65.0f, 38.0f, 8.0f);
    lionB.runPoints = {lionRouteB[0], lionRouteB[1], nullptr};
    placeLion(scene, lionB);

    // Its round stays 35 to 45 units from the hunter: within hearing.
    placeSnowBear(scene, patrolPlacement(scene, range, "SnowBearNear", 28.0f, 28.0f, 6.0f));
    placeSnowBear(scene, patrolPlacement(scene, range, "SnowBearFar", 70.0f, 70.0f));

    // The roaming tour lies beyond both roaming bears' reach of the hunter.
    placeMarker(scene, range, "Stop1", -70.0f, 95.0f, "target1");
    // The last argument is the tag the bears' stops go by; the object's own name is separate from
    // it.
    placeMarker(scene, range, "Stop2", -100.0f, 110.0f, "target2");
    placeMarker(scene, range, "Stop3", -60.0f, 130.0f, "target3");
    placeMarker(scene, range, "BearAttack1", -20.0f, 40.0f, "Attack1");
    placeMarker(scene, range, "BearAttack2", -30.0f, 30.0f, "Attack2");
    placeMarker(scene, range, "BearAttack3", -10.0f, 50.0f, "Attack3");
    placeMarker(scene, range, "BearAttack5", -5.0f, 15.0f, "Attack5");
    placeRunStoppingBear(scene, patrolPlacement(scene, range, "BearRunStopper", -80.0f, 100.0f));
    placeRoamingBear(scene, patrolPlacement(scene, range, "BearRoamer", -90.0f, 125.0f));
}

}  // namespace tl

// "SmallGameRange" and the rabbit and boar placers.
#include "scenes/small_game_range_scene.hpp"

#include "scenes/animal_range.hpp"

#include "animals/boar_idle.hpp"
#include "animals/boar_walk.hpp"
#include "animals/rabbit_idle.hpp"
#include "animals/rabbit_patrol.hpp"
#include "animals/rabbit_roamer.hpp"
#include "core/level_counters.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// Puts rabbits and boars into a scene and fills a whole range with them. A placer first has the
// creature built at the placement's first waypoint, or at the origin when that waypoint is null,
// then adds one behaviour class to the root and copies the hunter, the death sound and any patrol
// points into its fields. A creature that tests false is returned as it is, without a behaviour.
// The range builder lays the ground first, because the stops and placements are made from it.
Creature build(Scene& scene, const char* kind, const PatrolPlacement& placement) {
    const Vec3 at = placement.waypoints[0] ? placement.waypoints[0]->transform().position() : Vec3(0.0f);
    return buildCreature(scene, kind, placement.name, at);
}

/// The fields both patrolling classes share.
template <class PatrolClass>
Creature placePatroller(Scene& scene, const char* kind, const PatrolPlacement& placement) {
    Creature made = build(scene, kind, placement);
    // Leaves before `made.root` is dereferenced below; the caller gets the empty creature and can
    // test it the same way.
    if (!made) return made;
    auto& behaviour = made.root->addComponent<PatrolClass>();
    behaviour.myTransform = made.root;
    // Waypoints 0 to 3 go in visiting order to `starttarget`, `target2`, `target3` and `target4`,
    // so a class used with this template must have fields of exactly these names.
    behaviour.starttarget = placement.waypoints[0];
    behaviour.target2 = placement.waypoints[1];
    behaviour.target3 = placement.waypoints[2];
    behaviour.target4 = placement.waypoints[3];
    behaviour.player = placement.hunter;
    behaviour.deathsound = placement.deathSound;
    return made;
}

// The tags, not the object names, are what the roaming rabbits' tour goes by, so both rabbits
// share these three stops.
void placeStops(Scene& scene, const HuntGround& range) {
    placeMarker(scene, range, "Stop1", -20.0f, 30.0f, "target1");
    placeMarker(scene, range, "Stop2", 20.0f, 35.0f, "target2");
    placeMarker(scene, range, "Stop3", 0.0f, 55.0f, "target3");
}

}  // namespace

Creature placeRoamingRabbit(Scene& scene, const PatrolPlacement& placement) {
    Creature made = build(scene, "rabbit", placement);
    if (!made) return made;
    // No waypoint is handed over: the placement's first one only decides where the rabbit stands
    // at the start.
    auto& behaviour = made.root->addComponent<Rabbit_Controller>();
    behaviour.Myself = made.root;
    behaviour.myplayer = placement.hunter;
    behaviour.deathsound = placement.deathSound;
    return made;
}

Creature placePatrolRabbit(Scene& scene, const PatrolPlacement& placement) {
    return placePatroller<Rabbit_ControllerNew>(scene, "rabbit", placement);
}

Creature placeIdleRabbit(Scene& scene, const PatrolPlacement& placement) {
    Creature made = build(scene, "rabbit", placement);
    if (!made) return made;
    auto& behaviour = made.root->addComponent<Rabbit_Idle>();
    behaviour.Myself = made.root;
    behaviour.player = placement.hunter;
    behaviour.deathsound = placement.deathSound;
    return made;
}

Creature placeWalkingBoar(Scene& scene, const PatrolPlacement& placement) {
    return placePatroller<BoarController_Walk>(scene, "boar", placement);
}

Creature placeIdleBoar(Scene& scene, const PatrolPlacement& placement) {
    Creature made = build(scene, "boar", placement);
    if (!made) return made;
    // This class is given no handle to its own root, unlike the other four; only the hunter and
    // the death sound are set.
    auto& behaviour = made.root->addComponent<BoarController_Idle>();
    behaviour.player = placement.hunter;
    behaviour.deathsound = placement.deathSound;
    return made;
}

void buildSmallGameRangeScene(Scene& scene) {
    const HuntGround range = placeAnimalRange(scene, SkyLook::day, 11);
    // A range has no level-choice screen to set the target before the load. Without one
    // the target would be 0, met at once, and the controls stop firing once a run is won.
    DragonCounterState::totalanimals = kSmallGameRangeKills;
    // The stops go in before the rabbits that tour them.
    placeStops(scene, range);

    // Out of each other's line from the hunter where they stand, so a shot meets one animal.
    placeRoamingRabbit(scene, spotPlacement(scene, range, "RoamingRabbitA", -8.0f, 25.0f));
    placeRoamingRabbit(scene, spotPlacement(scene, range, "RoamingRabbitB", 10.0f, 45.0f));
    // The last argument is the side of the square patrol, 8 units here; the boars below leave it
    // out and take the default.
    placePatrolRabbit(scene, patrolPlacement(scene, range, "PatrolRabbitA", -25.0f, 12.0f, 8.0f));
    placePatrolRabbit(scene, patrolPlacement(scene, range, "PatrolRabbitB", 32.0f, 18.0f, 8.0f));
    placeIdleRabbit(scene, spotPlacement(scene, range, "IdleRabbitA", -5.0f, 16.0f));
    placeIdleRabbit(scene, spotPlacement(scene, range, "IdleRabbitB", 12.0f, 21.0f));
    placeWalkingBoar(scene, patrolPlacement(scene, range, "WalkingBoarA", -35.0f, 40.0f));
    placeWalkingBoar(scene, patrolPlacement(scene, range, "WalkingBoarB", 45.0f, 50.0f));
    placeIdleBoar(scene, spotPlacement(scene, range, "IdleBoarA", -16.0f, 52.0f));
    // Two animals of each of five classes make the 10 of kSmallGameRangeKills; adding or removing
    // one here means changing that constant too.
    placeIdleBoar(scene, spotPlacement(scene, range, "IdleBoarB", 26.0f, 66.0f));
}

}  // namespace tl

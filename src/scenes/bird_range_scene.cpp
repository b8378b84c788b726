// "BirdRange" and the duck and eagle placers.
#include "scenes/bird_range_scene.hpp"

#include "scenes/animal_range.hpp"

#include "animals/duck_fly.hpp"
#include "animals/duck_roamer.hpp"
#include "animals/duck_waypoint.hpp"
#include "animals/eagle_roamer.hpp"
#include "animals/eagle_waypoint.hpp"
#include "core/level_counters.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// Builds ducks and eagles at their first waypoints, or at the world origin when that is empty, and
// puts one behaviour on each root. A creature that could not be built is handed back as it is,
// before a behaviour is added. Two templates serve both kinds of bird, because the duck and eagle
// classes use the same field names. The scene function lays the range first, then the kill target
// and the stops, then the birds.
Creature build(Scene& scene, const char* kind, const PatrolPlacement& placement) {
    const Vec3 at = placement.waypoints[0] ? placement.waypoints[0]->transform().position() : Vec3(0.0f);
    return buildCreature(scene, kind, placement.name, at);
}

// Gives null when the creature has no clip player or no "falling" state, so callers can pass the
// result on unchecked.
AnimationClipRef fallingClip(const Creature& bird) {
    const ClipState* falling = bird.clips ? bird.clips->state("falling") : nullptr;
    return falling ? falling->clip() : nullptr;
}

// Uses the waypoints only for the place where the bird is built; a behaviour class used here must
// have `Myself`, `myobject` and `falltogroud`.
template <class RoamingClass>
Creature placeRoamer(Scene& scene, const char* kind, const PatrolPlacement& placement) {
    Creature made = build(scene, kind, placement);
    if (!made) return made;
    auto& behaviour = made.root->addComponent<RoamingClass>();
    behaviour.Myself = made.root;
    behaviour.myobject = made.root;
    behaviour.falltogroud = fallingClip(made);
    return made;
}

// All four waypoints are handed over in order. The first is also where the bird was built, so it
// begins on its own round.
template <class CirclingClass>
Creature placeCircler(Scene& scene, const char* kind, const PatrolPlacement& placement) {
    Creature made = build(scene, kind, placement);
    if (!made) return made;
    auto& behaviour = made.root->addComponent<CirclingClass>();
    behaviour.starttarget = placement.waypoints[0];
    behaviour.target2 = placement.waypoints[1];
    behaviour.target3 = placement.waypoints[2];
    behaviour.target4 = placement.waypoints[3];
    behaviour.myTransform = made.root;
    behaviour.myobject = made.root;
    behaviour.falltogroud = fallingClip(made);
    return made;
}

// The stops form a triangle ahead of the hunter, 40 to 70 units along z. Roaming ducks and eagles
// share them.
void placeStops(Scene& scene, const HuntGround& range) {
    placeMarker(scene, range, "Stop1", -25.0f, 40.0f, "target1");
    placeMarker(scene, range, "Stop2", 25.0f, 45.0f, "target2");
    placeMarker(scene, range, "Stop3", 0.0f, 70.0f, "target3");
}

}  // namespace

Creature placeRoamingDuck(Scene& scene, const PatrolPlacement& placement) {
    return placeRoamer<Duck_Controller>(scene, "duck", placement);
}
Creature placeRoamingEagle(Scene& scene, const PatrolPlacement& placement) {
    return placeRoamer<Eagle_Controller>(scene, "eagle", placement);
}
Creature placeCirclingDuck(Scene& scene, const PatrolPlacement& placement) {
    return placeCircler<Duck_ControllerNew>(scene, "duck", placement);
}
Creature placeCirclingEagle(Scene& scene, const PatrolPlacement& placement) {
    return placeCircler<Eagle_controllerNew>(scene, "eagle", placement);
}

// Stays outside the templates because DuckFly is given just its four points: no root handle and no
// falling clip.
Creature placeWaitingDuck(Scene& scene, const PatrolPlacement& placement) {
    Creature made = build(scene, "duck", placement);
    if (!made) return made;
    auto& behaviour = made.root->addComponent<DuckFly>();
    behaviour.one = placement.waypoints[0];
    behaviour.two = placement.waypoints[1];
    behaviour.three = placement.waypoints[2];
    behaviour.four = placement.waypoints[3];
    return made;
}

void buildBirdRangeScene(Scene& scene) {
    const HuntGround range = placeAnimalRange(scene, SkyLook::day, 13);
    // A range has no level-choice screen to set the target before the load. Without one
    // the target would be 0, met at once, and the controls stop firing once a run is won.
    DragonCounterState::totalanimals = kBirdRangeKills;
    // Placed ahead of the birds, so the tagged stops exist however early a roaming bird looks for
    // them.
    placeStops(scene, range);

    // The numbers are x, z and height: this duck starts 10 units to the left, 35 ahead and 8 up.
    placeRoamingDuck(scene, airSpot(scene, range, "RoamingDuckA", -10.0f, 35.0f, 8.0f));
    placeRoamingDuck(scene, airSpot(scene, range, "RoamingDuckB", 15.0f, 50.0f, 12.0f));
    placeRoamingEagle(scene, airSpot(scene, range, "RoamingEagleA", 0.0f, 60.0f, 18.0f));
    placeRoamingEagle(scene, airSpot(scene, range, "RoamingEagleB", -20.0f, 55.0f, 14.0f));
    // Near enough for a bullet to meet it on the frame it is fired, wherever it flies.
    placeCirclingDuck(scene, airSquare(scene, range, "CirclingDuckA", -4.0f, 10.0f, 6.0f, {6.0f, 8.0f, 6.0f, 5.0f}));
    // After x and z come the side of the square and one height for each corner, so this round is
    // 12 units a side and moves between 6 and 12 up.
    placeCirclingDuck(scene, airSquare(scene, range, "CirclingDuckB", 36.0f, 28.0f, 12.0f, {9.0f, 6.0f, 9.0f, 12.0f}));
    // The last of the counted birds: four roaming and three circling make the 7 of
    // `kBirdRangeKills`. Add or remove one and the constant must change with it.
    placeCirclingEagle(scene,
                       airSquare(scene, range, "CirclingEagle", 22.0f, 72.0f, 16.0f, {16.0f, 20.0f, 16.0f, 13.0f}));

    // The loop is in the air; the duck sits on the ground below it, its body's middle
    // just above the grass.
    PatrolPlacement waiting = airSquare(scene, range, "WaitingDuck", 8.0f, 18.0f, 6.0f, {0.15f, 6.0f, 8.0f, 6.0f});
    // The duck is built at the first waypoint, 0.15 up, while the other three points lie 6 to 8
    // up.
    placeWaitingDuck(scene, waiting);
}

}  // namespace tl

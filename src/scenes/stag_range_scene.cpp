// "StagRange" and the stag placers.
#include "scenes/stag_range_scene.hpp"

#include "scenes/animal_range.hpp"

#include <string>

#include "animals/stag_controller.hpp"
#include "animals/stag_head_shot_patrol.hpp"
#include "animals/stag_snow.hpp"
#include "animals/stag_walking.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// Puts stags of four behaviour classes into a scene and fills a range with them. A stag is built
// at its first waypoint, or at the origin when that is null, and then one shared template adds the
// behaviour and copies the placement into its fields, including those that only some classes have.
// Since the fields are copied at that moment, a flight route has to be in the placement before the
// stag is placed.
Creature stagAt(Scene& scene, const PatrolPlacement& placement) {
    const Vec3 at = placement.waypoints[0] ? placement.waypoints[0]->transform().position() : Vec3(0.0f);
    return buildCreature(scene, "stag", placement.name, at);
}

/// The fields every stag class shares.
template <class StagClass>
StagClass& wire(const Creature& stag, const PatrolPlacement& placement) {
    auto& behaviour = stag.root->addComponent<StagClass>();
    behaviour.myTransform = stag.root;
    behaviour.target2 = placement.waypoints[1];
    behaviour.target3 = placement.waypoints[2];
    behaviour.target4 = placement.waypoints[3];
    behaviour.headhit = stag.head;
    behaviour.bodyhit = stag.body;
    behaviour.labelobject = placement.labelTemplate;
    behaviour.deathsound = placement.deathSound;
    // These tests run at compile time and skip a field the class lacks, so one template serves all
    // four classes. Renaming such a field in a class raises no error here; it is just no longer
    // set.
    if constexpr (requires { behaviour.starttarget; }) behaviour.starttarget = placement.waypoints[0];
    if constexpr (requires { behaviour.player; }) behaviour.player = placement.hunter;
    // Only `runpoint1` is tested, so a class that has it must have `runpoint2` and `runpoint3` as
    // well.
    if constexpr (requires { behaviour.runpoint1; }) {
        behaviour.runpoint1 = placement.runPoints[0];
        behaviour.runpoint2 = placement.runPoints[1];
        behaviour.runpoint3 = placement.runPoints[2];
    }
    // Returned so that a caller can set fields of its own class afterwards, as placeHeadShotStag
    // does.
    return behaviour;
}

template <class StagClass>
Creature place(Scene& scene, const PatrolPlacement& placement) {
    Creature stag = stagAt(scene, placement);
    // The test comes first because wiring dereferences the stag's root.
    if (stag) wire<StagClass>(stag, placement);
    return stag;
}

/// A Stag_Controller's flight route: three points running away from the hunter.
void addRunPoints(Scene& scene, const HuntGround& range, PatrolPlacement& placement, float x, float z) {
    // The route leads off to the side the stag is already on; x = 0 counts as the right-hand side.
    const float away = x < 0.0f ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Steps of 15, 30 and 45 go on both axes: from (-10, 40) the points are (-25, 55), (-40,
        // 70) and (-55, 85).
        const float step = 15.0f * static_cast<float>(i + 1);
        placement.runPoints[static_cast<size_t>(i)] = &placeMarker(
            scene, range, placement.name + "_run" + std::to_string(i + 1), x + away * step, z + step);
    }
}

}  // namespace

Creature placeStagController(Scene& scene, const PatrolPlacement& placement) {
    return place<Stag_Controller>(scene, placement);
}
Creature placeSnowStag(Scene& scene, const PatrolPlacement& placement) {
    return place<Stag_Controller_Snow>(scene, placement);
}
Creature placeWalkingStag(Scene& scene, const PatrolPlacement& placement) {
    return place<StagController_Walking>(scene, placement);
}
Creature placeHeadShotStag(Scene& scene, const PatrolPlacement& placement) {
    Creature stag = stagAt(scene, placement);
    if (!stag) return stag;
    auto& behaviour = wire<StagHeadShoot_Controller>(stag, placement);
    // The first waypoint goes in here because the shared wiring knows no `target1`.
    behaviour.target1 = placement.waypoints[0];
    return stag;
}

void buildStagRangeScene(Scene& scene) {
    const HuntGround range = placeAnimalRange(scene, SkyLook::day, 7);

    // Out of each other's line from the hunter, so a shot at one meets nobody else.
    PatrolPlacement stagA = patrolPlacement(scene, range, "StagA", -10.0f, 30.0f);
    // The route is measured from z = 40, ten units beyond the patrol's first corner at z = 30.
    addRunPoints(scene, range, stagA, -10.0f, 40.0f);
    placeStagController(scene, stagA);
    PatrolPlacement stagB = patrolPlacement(scene, range, "StagB", 25.0f, 45.0f);
    addRunPoints(scene, range, stagB, 25.0f, 55.0f);
    placeStagController(scene, stagB);

    // A side of 6 keeps this round small; the other patrols here take the default side.
    PatrolPlacement near = patrolPlacement(scene, range, "SnowStagNear", 14.0f, 10.0f, 6.0f);
    addRunPoints(scene, range, near, 14.0f, 20.0f);
    placeSnowStag(scene, near);
    PatrolPlacement far = patrolPlacement(scene, range, "SnowStagFar", 50.0f, 70.0f);
    addRunPoints(scene, range, far, 50.0f, 80.0f);
    placeSnowStag(scene, far);

    // These last three get no flight route, so their placements go straight to the placers.
    placeWalkingStag(scene, patrolPlacement(scene, range, "WalkingStagA", 40.0f, 20.0f));
    placeWalkingStag(scene, patrolPlacement(scene, range, "WalkingStagB", -35.0f, 12.0f));
    placeHeadShotStag(scene, patrolPlacement(scene, range, "HeadShotStag", 5.0f, 75.0f));
}

}  // namespace tl

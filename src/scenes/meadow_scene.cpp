// "Level5": the meadow in the wood, stags grazing across it and rabbits at its near edge.
#include "scenes/level_scenes.hpp"

#include <string>

#include "level/meadow_setup.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/level_ground.hpp"
#include "scenes/small_game_range_scene.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl {

namespace {

constexpr uint64_t kSeed = 0x5eed05u;

/// A Stag_Controller's flight: three points straight on from its patrol, further from the stands.
void fleeAway(Scene& scene, const LevelGround& level, PatrolPlacement& stag, float x, float z) {
    for (int i = 0; i < 3; ++i) {
        const float step = 12.0f * static_cast<float>(i + 1);
        stag.runPoints[static_cast<size_t>(i)] =
            &placeMarker(scene, level.hunt, stag.name + "_run" + std::to_string(i + 1), x + step * 0.3f, z + step);
    }
}

Handle<SceneObject> rootOf(const Creature& creature) { return creature.root; }

}  // namespace

void buildMeadowLevel(Scene& scene) {
    // First, so the set-up has placed the player before the rig starts.
    auto& setup = scene.createObject("LevelSetup").addComponent<StagInstantiate>();
    const LevelGround level = placeLevelGround(scene, LevelCharacter::forest, kSeed, {0.0f, -10.0f}, 0.0f);
    const HuntGround& hunt = level.hunt;
    setup.player = hunt.rig.player;

    // The stags' stands look north over the meadow; the rabbits' stands look west along its edge.
    setup.campoint1 = &placeCameraPoint(scene, level, "campoint1", 0.0f, -20.0f, 0.0f);
    setup.campoint2 = &placeCameraPoint(scene, level, "campoint2", 25.0f, -15.0f, -15.0f);
    setup.Rabbitcampoint = &placeCameraPoint(scene, level, "Rabbitcampoint", -30.0f, -5.0f, 0.0f);
    setup.Rabbitcampoint2 = &placeCameraPoint(scene, level, "Rabbitcampoint2", -45.0f, 5.0f, 20.0f);
    placeHuntersStand(scene, hunt, "HuntersStand", 3.0f, -23.0f);

    // Stags spread over the meadow's width, each on its own bearing from the stands.
    struct StagSpot {
        const char* name;
        float x, z;
        PlacePatroller place;
        bool flees;
    };
    const StagSpot stags[] = {
        {"Stag1", -18.0f, 35.0f, placeWalkingStag, false},  {"Stag2", 14.0f, 40.0f, placeWalkingStag, false},
        {"Stag3", -40.0f, 55.0f, placeStagController, true}, {"Stag4", 40.0f, 60.0f, placeStagController, true},
        {"Stag5", 0.0f, 70.0f, placeHeadShotStag, false},   {"Stag6", -45.0f, 62.0f, placeWalkingStag, false},
        {"Stag7", 50.0f, 66.0f, placeStagController, true}, {"Stag8", 24.0f, 72.0f, placeWalkingStag, false},
        {"Stag9", -22.0f, 78.0f, placeWalkingStag, false}, {"Stag10", 65.0f, 40.0f, placeHeadShotStag, false},
    };
    Handle<SceneObject>* stagFields[] = {&setup.Stag1, &setup.Stag2, &setup.Stag3, &setup.Stag4, &setup.Stag5,
                                         &setup.Stag6, &setup.Stag7, &setup.Stag8, &setup.Stag9, &setup.Stag10};
    for (size_t i = 0; i < std::size(stags); ++i) {
        const StagSpot& s = stags[i];
        PatrolPlacement placement = patrolPlacement(scene, hunt, s.name, s.x, s.z, 8.0f);
        if (s.flees) fleeAway(scene, level, placement, s.x, s.z + 8.0f);
        *stagFields[i] = rootOf(s.place(scene, placement));
    }

    // Rabbits in the grass at the meadow's west edge, near enough for their small bodies.
    placeMarker(scene, hunt, "RabbitStop1", -48.0f, 30.0f, "target1");
    placeMarker(scene, hunt, "RabbitStop2", -30.0f, 38.0f, "target2");
    placeMarker(scene, hunt, "RabbitStop3", -40.0f, 48.0f, "target3");
    struct RabbitSpot {
        const char* name;
        float x, z;
        int kind;  // 0 idle, 1 patrol, 2 roaming
    };
    const RabbitSpot rabbits[] = {
        {"Rabbit0", -34.0f, 18.0f, 0}, {"Rabbit1", -24.0f, 22.0f, 0}, {"Rabbit2", -44.0f, 24.0f, 1},
        {"Rabbit3", -18.0f, 30.0f, 0}, {"Rabbit4", -52.0f, 20.0f, 0}, {"Rabbit5", -38.0f, 34.0f, 2},
        {"Rabbit6", -60.0f, 30.0f, 1}, {"Rabbit7", -28.0f, 42.0f, 0}, {"Rabbit8", -50.0f, 40.0f, 2},
        {"Rabbit9", -20.0f, 48.0f, 1}, {"Rabbit10", -65.0f, 45.0f, 0},
    };
    Handle<SceneObject>* rabbitFields[] = {&setup.Rabbit0, &setup.Rabbit1, &setup.Rabbit2, &setup.Rabbit3,
                                           &setup.Rabbit4, &setup.Rabbit5, &setup.Rabbit6, &setup.Rabbit7,
                                           &setup.Rabbit8, &setup.Rabbit9, &setup.Rabbit10};
    for (size_t i = 0; i < std::size(rabbits); ++i) {
        const RabbitSpot& r = rabbits[i];
        Creature made;
        if (r.kind == 1) {
            made = placePatrolRabbit(scene, patrolPlacement(scene, hunt, r.name, r.x, r.z, 5.0f));
        } else {
            const PatrolPlacement spot = spotPlacement(scene, hunt, r.name, r.x, r.z);
            made = r.kind == 0 ? placeIdleRabbit(scene, spot) : placeRoamingRabbit(scene, spot);
        }
        *rabbitFields[i] = rootOf(made);
    }
}

}  // namespace tl

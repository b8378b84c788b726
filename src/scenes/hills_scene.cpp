// "Level4": the open hills, a lookout for each family: wolves to the north, boars to the west, eagles to the south.
#include "scenes/level_scenes.hpp"

#include <array>
#include <string>

#include "level/hills_setup.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/bird_range_scene.hpp"
#include "scenes/level_ground.hpp"
#include "scenes/level_routes.hpp"
#include "scenes/predator_range_scene.hpp"
#include "scenes/small_game_range_scene.hpp"

namespace tl {

namespace {

constexpr uint64_t kSeed = 0x40u;

/// The lookouts; each family keeps to its own side of the hills, so no line of fire crosses another's ground.
constexpr Vec2 kWolfLookout{0.0f, -5.0f};
constexpr Vec2 kBoarLookout{-10.0f, -4.0f};
constexpr Vec2 kSpareBoarLookout{-12.0f, -18.0f};
constexpr Vec2 kEagleLookout{2.0f, -10.0f};
constexpr Vec2 kEagleLookout2{-2.0f, -10.0f};

Handle<SceneObject> rootOf(const Creature& creature) { return creature.root; }

}  // namespace

void buildHillsLevel(Scene& scene) {
    // First, so the set-up has placed the player before the rig starts.
    auto& setup = scene.createObject("LevelSetup").addComponent<WolfInstantiate>();
    const LevelGround level = placeLevelGround(scene, LevelCharacter::plains, kSeed, {0.0f, 0.0f}, 0.0f);
    const HuntGround& hunt = level.hunt;
    setup.player = hunt.rig.player;
    setup.skyboxday = level.skyDay;
    setup.skyboxnight = level.skyNight;

    setup.wolfcampoint = &placeCameraPoint(scene, level, "wolfcampoint", kWolfLookout.x, kWolfLookout.y, 0.0f);
    setup.BoarCamPoint1 = &placeCameraPoint(scene, level, "BoarCamPoint1", kBoarLookout.x, kBoarLookout.y, -90.0f);
    setup.BoarCamPoint2 = &placeCameraPoint(scene, level, "BoarCamPoint2", kSpareBoarLookout.x, kSpareBoarLookout.y,
                                            -60.0f);
    setup.eagle1campoint = &placeCameraPoint(scene, level, "eagle1campoint", kEagleLookout.x, kEagleLookout.y, 180.0f);
    setup.eagle1campoint2 =
        &placeCameraPoint(scene, level, "eagle1campoint2", kEagleLookout2.x, kEagleLookout2.y, 180.0f);
    // A stand and a rock at each lookout, at the hunter's back.
    placeHuntersStand(scene, hunt, "WolfLookoutStand", 3.0f, -8.0f);
    placeRock(scene, level.props, hunt, "WolfLookoutRock", -3.0f, -8.0f, 1.1f);
    placeHuntersStand(scene, hunt, "BoarLookoutStand", -6.0f, -3.5f);
    placeRock(scene, level.props, hunt, "BoarLookoutRock", -7.0f, -8.0f, 0.9f);
    placeHuntersStand(scene, hunt, "EagleLookoutStand", 0.0f, -7.5f);
    placeRock(scene, level.props, hunt, "EagleLookoutRock", 8.0f, -8.0f, 1.3f);
    placeTree(scene, level.props, hunt, "LoneOak", TreeKind::broadleaf, 14.0f, 2.0f, 10.0f);

    // Wolves in the grass to the north; the first shot sends every one of them down its route at the hunter.
    struct Spot {
        const char* name;
        float x, z;
    };
    const Spot wolves[] = {{"wolf1", -12.0f, 22.0f}, {"wolf2", 10.0f, 26.0f}, {"wolf3", -2.0f, 36.0f}};
    Handle<SceneObject>* wolfFields[] = {&setup.wolf1, &setup.wolf2, &setup.wolf3};
    for (size_t i = 0; i < std::size(wolves); ++i) {
        const Spot& w = wolves[i];
        const Creature wolf = placeAttackingWolf(scene, patrolPlacement(scene, hunt, w.name, w.x, w.z, 6.0f));
        if (!wolf) continue;
        // Five points straight at the lookout, the last a few steps short of it: from there it closes on the hunter.
        const Vec2 start{w.x, w.z};
        const auto charge = placeRoute(scene, hunt, std::string(w.name) + "_attack", start,
                                       stopShortOf(start, kWolfLookout, 5.0f), 5);
        setAttackRoute(wolf, {charge[0], charge[1], charge[2], charge[3], charge[4]});
        faceTowards(*wolf.root, kWolfLookout);
        *wolfFields[i] = rootOf(wolf);
    }

    // Boars rooting in the grass to the west, some standing, some on short rounds.
    struct BoarSpot {
        const char* name;
        float x, z;
        bool walks;
    };
    const BoarSpot boars[] = {
        {"boar1", -30.0f, -4.0f, false}, {"boar2", -34.0f, 6.0f, true},  {"boar3", -28.0f, -14.0f, false},
        {"boar4", -42.0f, -8.0f, true},  {"boar5", -38.0f, 12.0f, false}, {"boar6", -26.0f, 4.0f, true},
        {"boar7", -46.0f, 2.0f, false},  {"boar8", -34.0f, -22.0f, true},
    };
    Handle<SceneObject>* boarFields[] = {&setup.boar1, &setup.boar2, &setup.boar3, &setup.boar4,
                                         &setup.boar5, &setup.boar6, &setup.boar7, &setup.boar8};
    for (size_t i = 0; i < std::size(boars); ++i) {
        const BoarSpot& b = boars[i];
        *boarFields[i] = rootOf(b.walks ? placeWalkingBoar(scene, patrolPlacement(scene, hunt, b.name, b.x, b.z, 6.0f))
                                        : placeIdleBoar(scene, spotPlacement(scene, hunt, b.name, b.x, b.z)));
    }

    // Eagles low over the grass to the south, circling or roaming between three stops. Both eagle lookouts see all of
    // them, each within the 20 units a round looks ahead as it flies, so it meets a bird on the frame of the shot.
    placeMarker(scene, hunt, "EagleStop1", -6.0f, -20.0f, "target1");
    placeMarker(scene, hunt, "EagleStop2", 6.0f, -22.0f, "target2");
    placeMarker(scene, hunt, "EagleStop3", 0.0f, -26.0f, "target3");
    struct EagleSpot {
        const char* name;
        float x, z, height;
        bool roams;
    };
    const EagleSpot eagles[] = {
        {"eagle1", -5.0f, -26.0f, 4.5f, true}, {"eagle2", 2.0f, -25.0f, 6.5f, false},
        {"eagle3", -2.0f, -22.0f, 5.5f, true}, {"eagle4", 5.0f, -26.0f, 4.5f, false},
        {"eagle5", -3.0f, -23.0f, 8.5f, true}, {"eagle6", 0.0f, -21.0f, 7.0f, false},
        {"eagle7", -8.0f, -23.0f, 4.5f, true}, {"eagle8", 5.0f, -22.0f, 6.0f, false},
        {"eagle9", -6.0f, -24.0f, 6.5f, true}, {"eagle10", 3.0f, -23.0f, 8.5f, false},
        {"eagle11", 0.0f, -24.0f, 4.0f, true}, {"eagle12", 8.0f, -23.0f, 4.5f, false},
    };
    Handle<SceneObject>* eagleFields[] = {&setup.eagle1, &setup.eagle2,  &setup.eagle3,  &setup.eagle4,
                                          &setup.eagle5, &setup.eagle6,  &setup.eagle7,  &setup.eagle8,
                                          &setup.eagle9, &setup.eagle10, &setup.eagle11, &setup.eagle12};
    for (size_t i = 0; i < std::size(eagles); ++i) {
        const EagleSpot& e = eagles[i];
        if (e.roams) {
            *eagleFields[i] = rootOf(placeRoamingEagle(scene, airSpot(scene, hunt, e.name, e.x, e.z, e.height)));
        } else {
            // The round runs away from the lookouts (a negative side), so it never comes over the hunters' heads.
            const std::array<float, 4> heights{e.height, e.height + 2.0f, e.height + 1.0f, e.height - 1.5f};
            *eagleFields[i] =
                rootOf(placeCirclingEagle(scene, airSquare(scene, hunt, e.name, e.x, e.z, -4.0f, heights)));
        }
    }
}

}  // namespace tl

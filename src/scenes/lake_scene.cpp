// "Level3": the lake shore, ducks over the water in front of the hunter and stags along its banks.
#include "scenes/level_scenes.hpp"

#include <array>
#include <string>

#include "level/lake_setup.hpp"
#include "platform/render/light.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/bird_range_scene.hpp"
#include "scenes/level_ground.hpp"
#include "scenes/night_goggles.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl {

namespace {

constexpr uint64_t kSeed = 0x30u;

/// The hunter stands on the near bank; the set-up never moves him.
constexpr float kHunterX = 0.0f;
constexpr float kHunterZ = -8.0f;

/// The water starts a few steps in front of him and fills the flat bottom of the basin; the banks rise beyond it.
constexpr float kLakeX = 0.0f;
constexpr float kLakeZ = 16.0f;
constexpr float kLakeHalfSide = 20.0f;
constexpr float kWaterLevel = 0.15f;

/// A Stag_Controller's flight: three points along its bank, away from the water and the hunter.
void fleeAlongBank(Scene& scene, const LevelGround& level, PatrolPlacement& stag, float x, float z, float outward) {
    for (int i = 0; i < 3; ++i) {
        const float step = 7.0f * static_cast<float>(i + 1);
        stag.runPoints[static_cast<size_t>(i)] = &placeMarker(
            scene, level.hunt, stag.name + "_run" + std::to_string(i + 1), x + outward * step * 0.6f, z + step);
    }
}

/// A few trees under one parent the set-up switches; they stand behind the hunter, out of every line of fire.
SceneObject& grove(Scene& scene, const LevelGround& level, const std::string& name, float side) {
    SceneObject& parent = scene.createObject(name);
    struct Tree {
        float x, z, height;
        TreeKind kind;
    };
    const Tree trees[] = {{13.0f, -12.0f, 9.0f, TreeKind::broadleaf},
                          {18.0f, -17.0f, 11.0f, TreeKind::conifer},
                          {11.0f, -21.0f, 8.0f, TreeKind::broadleaf},
                          {22.0f, -11.0f, 7.0f, TreeKind::conifer}};
    int number = 0;
    for (const Tree& t : trees) {
        placeTree(scene, level.props, level.hunt, name + "_" + std::to_string(++number), t.kind, t.x * side,
                  t.z, t.height, &parent);
    }
    return parent;
}

Handle<SceneObject> rootOf(const Creature& creature) { return creature.root; }

}  // namespace

void buildLakeLevel(Scene& scene) {
    // First, so the set-up has switched the scene before the rig starts.
    auto& setup = scene.createObject("LevelSetup").addComponent<DuckLevelController>();
    LevelGround level = placeLevelGround(scene, LevelCharacter::lakeShore, kSeed, {kHunterX, kHunterZ}, 0.0f);
    const HuntGround& hunt = level.hunt;
    setup.skyboxday = level.skyDay;
    setup.skyboxnight = level.skyNight;
    setup.mainlight = hunt.backdrop.sun;
    dressNightGoggles(setup, hunt.rig);

    // A faint moon that the set-up never switches: on the night levels, with the sun switched off, it still shows the
    // banks and the water, dimly, and more so through the goggles; by day the sun outshines it.
    SceneObject& moon = scene.createObject("Moonlight");
    moon.transform().setEulerAngles({35.0f, 200.0f, 0.0f});
    auto& moonlight = moon.addComponent<Light>();
    moonlight.color = {0.55f, 0.62f, 0.8f, 1.0f};
    moonlight.intensity = 0.35f;

    level.lake = &placeLake(scene, "Lake", kLakeX, kLakeZ, kLakeHalfSide, kWaterLevel);
    setShoreWater(level, kLakeX, kLakeZ, kLakeHalfSide, kWaterLevel);

    // The day levels keep the grove on the left, the night levels the one on the right.
    setup.DuckTree = &grove(scene, level, "DuckTree", -1.0f);
    setup.StagTree = &grove(scene, level, "StagTree", 1.0f);
    placeHuntersStand(scene, hunt, "HuntersStand", 4.0f, -12.0f);
    placeRock(scene, level.props, hunt, "BankRock1", -5.0f, -13.0f, 1.2f);
    placeRock(scene, level.props, hunt, "BankRock2", 7.0f, -15.0f, 0.9f);

    // Ducks over the near half of the water: circling ones on rounds of their own, roaming ones between three stops.
    // A round looks only some 20 units ahead as it flies, so a duck within that reach is met on the frame of the
    // shot; further out it would have flown on out of the line before the round got there.
    placeMarker(scene, hunt, "DuckStop1", -8.0f, 5.0f, "target1");
    placeMarker(scene, hunt, "DuckStop2", 8.0f, 7.0f, "target2");
    placeMarker(scene, hunt, "DuckStop3", 0.0f, 12.0f, "target3");
    struct DuckSpot {
        const char* name;
        float x, z, height;
        bool roams;
    };
    const DuckSpot ducks[] = {
        {"Duck1", -6.0f, 4.0f, 5.0f, false},   {"Duck2", 6.0f, 5.0f, 7.0f, false},
        {"Duck3", -1.0f, 9.0f, 9.0f, true},    {"Duck4", 10.0f, 1.0f, 4.5f, false},
        {"Duck5", -10.0f, 9.0f, 7.0f, true},   {"Duck6", 2.0f, 7.0f, 9.5f, false},
        {"Duck7", -4.0f, 13.0f, 5.0f, true},   {"Duck8", 12.0f, 6.0f, 9.0f, false},
        {"Duck9", -12.0f, 1.0f, 10.0f, true},  {"Duck10", 5.0f, 6.0f, 11.5f, false},
        {"Duck11", 1.0f, 4.0f, 3.5f, true},    {"Duck12", 10.0f, 11.0f, 6.5f, true},
    };
    Handle<SceneObject>* duckFields[] = {&setup.Duck1, &setup.Duck2, &setup.Duck3,  &setup.Duck4,
                                         &setup.Duck5, &setup.Duck6, &setup.Duck7,  &setup.Duck8,
                                         &setup.Duck9, &setup.Duck10, &setup.Duck11, &setup.Duck12};
    for (size_t i = 0; i < std::size(ducks); ++i) {
        const DuckSpot& d = ducks[i];
        if (d.roams) {
            *duckFields[i] = rootOf(placeRoamingDuck(scene, airSpot(scene, hunt, d.name, d.x, d.z, d.height)));
        } else {
            const std::array<float, 4> heights{d.height, d.height + 2.0f, d.height + 1.0f, d.height - 1.5f};
            *duckFields[i] = rootOf(placeCirclingDuck(scene, airSquare(scene, hunt, d.name, d.x, d.z, 4.0f, heights)));
        }
    }

    // Stags graze along both banks and across the far end, each on its own bearing from the hunter.
    struct StagSpot {
        const char* name;
        float x, z;
        PlacePatroller place;
        /// Which way its bank leads away from the water, for the ones that flee.
        float outward;
    };
    const StagSpot stags[] = {
        {"Stag1", -28.0f, 6.0f, placeWalkingStag, 0.0f},      {"Stag2", 30.0f, 12.0f, placeWalkingStag, 0.0f},
        {"Stag3", -34.0f, 28.0f, placeStagController, -1.0f}, {"Stag4", 36.0f, 34.0f, placeHeadShotStag, 0.0f},
        {"Stag5", -12.0f, 46.0f, placeWalkingStag, 0.0f},     {"Stag6", 18.0f, 48.0f, placeStagController, 1.0f},
        {"Stag7", 44.0f, -2.0f, placeHeadShotStag, 0.0f},
    };
    Handle<SceneObject>* stagFields[] = {&setup.Stag1, &setup.Stag2, &setup.Stag3, &setup.Stag4,
                                         &setup.Stag5, &setup.Stag6, &setup.Stag7};
    for (size_t i = 0; i < std::size(stags); ++i) {
        const StagSpot& s = stags[i];
        PatrolPlacement placement = patrolPlacement(scene, hunt, s.name, s.x, s.z, 6.0f);
        if (s.outward != 0.0f) fleeAlongBank(scene, level, placement, s.x, s.z + 6.0f, s.outward);
        *stagFields[i] = rootOf(s.place(scene, placement));
    }
}

}  // namespace tl

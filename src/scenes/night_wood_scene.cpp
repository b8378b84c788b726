// "Level1": a clearing in the wood, wolves and boars round the hunter, bears and a lion at its edge; night under its set-up.
#include "scenes/level_scenes.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "level/night_wood_setup.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/level_ground.hpp"
#include "scenes/level_routes.hpp"
#include "scenes/night_goggles.hpp"
#include "scenes/predator_range_scene.hpp"
#include "scenes/small_game_range_scene.hpp"

namespace tl {

namespace {

constexpr uint64_t kSeed = 0x10u;

/// The hunter stands in the middle of the clearing, looking north.
constexpr Vec2 kHunter{0.0f, 0.0f};

/// A place `range` units from the hunter, `bearing` degrees clockwise from north.
Vec2 around(float range, float bearing) { return onBearing(kHunter, range, bearing); }

/// Points evenly from `from` to `closest` units short of the hunter, straight at him.
template <size_t N>
std::array<SceneObject*, N> runIn(Scene& scene, const HuntGround& hunt, const std::string& name, const Vec2& from,
                                  float closest) {
    const Vec2 end = kHunter + glm::normalize(from - kHunter) * closest;
    const std::vector<SceneObject*> points = placeRoute(scene, hunt, name + "_attack", from, end, N);
    std::array<SceneObject*, N> route{};
    std::copy(points.begin(), points.end(), route.begin());
    return route;
}

/// Where one animal starts, round the hunter. Every animal has a bearing of its own, at least
/// 18 degrees from its neighbours', so none stands in the line of another, and the wolves and
/// the lion run straight in along theirs.
struct Spot {
    const char* name;
    float range;
    float bearing;
};

// Wolf_Controller all: the first shot sends every wolf of the level in, so a wolf hunt can be
// lost to their bites. The nearest reaches the hunter about 15 s after the shot, the furthest
// about 23 s: time to shoot them all in turn, too little to stand and wait.
constexpr Spot kWolves[] = {
    {"wolfnight1", 36.0f, -27.0f}, {"wolfnight2", 40.0f, 27.0f}, {"wolfnight3", 48.0f, -63.0f},
    {"wolfnight4", 50.0f, 63.0f},  {"wolfnight5", 55.0f, -9.0f}, {"wolfnight6", 58.0f, 81.0f},
    {"wolfnight7", 62.0f, -81.0f},
};

// Boars are harmless: some root in one place, the others walk their rounds.
struct BoarSpot {
    Spot spot;
    bool walks;
};
constexpr BoarSpot kBoars[] = {
    {{"boar1", 26.0f, -45.0f}, false}, {{"boar2", 32.0f, 45.0f}, true},   {{"boar3", 30.0f, -117.0f}, false},
    {{"boar4", 36.0f, 117.0f}, true},  {{"boar5", 44.0f, -135.0f}, false}, {{"boar6", 42.0f, 135.0f}, true},
};

// The map's bears patrol beyond 50 units, out of the reach of their alarm, so they never
// charge; the map's lion comes at the first shot, after the wolves.
constexpr Spot kBears[] = {{"Bear1", 58.0f, -99.0f}, {"Bear2", 60.0f, 99.0f}};
constexpr Spot kLion = {"Lion1", 64.0f, 9.0f};

/// A small round, so the animal keeps to its own bearing.
constexpr float kRound = 4.0f;

PatrolPlacement placementAt(Scene& scene, const HuntGround& hunt, const Spot& spot) {
    const Vec2 at = around(spot.range, spot.bearing);
    return patrolPlacement(scene, hunt, spot.name, at.x, at.y, kRound);
}

/// The rocks the set-up clears, a stand and a few single trees, all behind the hunter.
SceneObject& placeClearingProps(Scene& scene, const LevelGround& level) {
    const HuntGround& hunt = level.hunt;
    placeHuntersStand(scene, hunt, "HuntersStand", 3.0f, -6.0f);
    SceneObject& rocks = scene.createObject("rocks");
    placeRock(scene, level.props, hunt, "rocks_1", -4.0f, -7.0f, 1.6f, &rocks);
    placeRock(scene, level.props, hunt, "rocks_2", -6.5f, -5.0f, 1.0f, &rocks);
    placeRock(scene, level.props, hunt, "rocks_3", 6.0f, -10.0f, 1.3f, &rocks);
    placeTree(scene, level.props, hunt, "ClearingPine1", TreeKind::conifer, -12.0f, -16.0f, 11.0f);
    placeTree(scene, level.props, hunt, "ClearingPine2", TreeKind::conifer, 10.0f, -20.0f, 13.0f);
    placeTree(scene, level.props, hunt, "ClearingOak", TreeKind::broadleaf, -2.0f, -24.0f, 9.0f);
    // The wood closes in beyond the animals, nearer than the level's own ring.
    scatterWood(scene, level.props, hunt, "InnerWood", kSeed * 31u + 5u, 70, 82.0f, 145.0f, 0.75f);
    return rocks;
}

Handle<SceneObject> rootOf(const Creature& creature) { return creature.root; }

}  // namespace

void buildNightWoodLevel(Scene& scene) {
    // First, so the set-up has run before the rig starts.
    auto& setup = scene.createObject("LevelSetup").addComponent<LevelController>();
    const LevelGround level = placeLevelGround(scene, LevelCharacter::forest, kSeed, kHunter, 0.0f);
    useDuskFog(scene);
    const HuntGround& hunt = level.hunt;
    setup.skyboxday = level.skyDay;
    setup.skyboxnight = level.skyNight;
    setup.mainlight = hunt.backdrop.sun;
    dressNightGoggles(setup, hunt.rig);
    setup.rocks = &placeClearingProps(scene, level);

    Handle<SceneObject>* wolfFields[] = {&setup.wolfnight1, &setup.wolfnight2, &setup.wolfnight3, &setup.wolfnight4,
                                         &setup.wolfnight5, &setup.wolfnight6, &setup.wolfnight7};
    for (size_t i = 0; i < std::size(kWolves); ++i) {
        const Spot& spot = kWolves[i];
        const Creature wolf = placeAttackingWolf(scene, placementAt(scene, hunt, spot));
        setAttackRoute(wolf, runIn<5>(scene, hunt, spot.name, around(spot.range - 4.0f, spot.bearing), 3.0f));
        *wolfFields[i] = rootOf(wolf);
    }

    Handle<SceneObject>* boarFields[] = {&setup.boar1, &setup.boar2, &setup.boar3,
                                         &setup.boar4, &setup.boar5, &setup.boar6};
    for (size_t i = 0; i < std::size(kBoars); ++i) {
        const BoarSpot& boar = kBoars[i];
        const PatrolPlacement placement = placementAt(scene, hunt, boar.spot);
        *boarFields[i] = rootOf(boar.walks ? placeWalkingBoar(scene, placement) : placeIdleBoar(scene, placement));
    }

    // Played as authored on the map: no set-up switches these.
    for (const Spot& bear : kBears) placeSnowBear(scene, placementAt(scene, hunt, bear));
    PatrolPlacement lion = placementAt(scene, hunt, kLion);
    const auto lionRoute = runIn<2>(scene, hunt, kLion.name, around(kLion.range * 0.6f, kLion.bearing), 3.0f);
    lion.runPoints = {lionRoute[0], lionRoute[1], nullptr};
    placeLion(scene, lion);
}

}  // namespace tl

// "Level2": the open field at night, rabbits in the grass before the hunter and eagles over it.
#include "scenes/level_scenes.hpp"

#include <array>
#include <string>

#include "level/night_field_setup.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/bird_range_scene.hpp"
#include "scenes/level_ground.hpp"
#include "scenes/level_routes.hpp"
#include "scenes/night_goggles.hpp"
#include "scenes/small_game_range_scene.hpp"

namespace tl {

namespace {

constexpr uint64_t kSeed = 0x20u;

/// The hunter stands in the middle of the field, looking north.
constexpr Vec2 kHunter{0.0f, 0.0f};

/// A place `range` units from the hunter, `bearing` degrees clockwise from north.
Vec2 around(float range, float bearing) { return onBearing(kHunter, range, bearing); }

enum class RabbitWay { sits, patrols, roams };

struct RabbitSpot {
    const char* name;
    float range;
    float bearing;
    RabbitWay way;
};

// Near, for their small bodies, and each on a bearing of its own, 26 degrees from the next.
// A bullet takes a few frames beyond 20 units, so the runners keep within about 25.
constexpr RabbitSpot kRabbits[] = {
    {"Rabbit1", 18.0f, -38.0f, RabbitWay::sits},    {"Rabbit2", 22.0f, 12.0f, RabbitWay::patrols},
    {"Rabbit3", 20.0f, 64.0f, RabbitWay::sits},     {"Rabbit4", 18.0f, -90.0f, RabbitWay::roams},
    {"Rabbit5", 28.0f, 90.0f, RabbitWay::patrols},  {"Rabbit6", 30.0f, -12.0f, RabbitWay::sits},
    {"Rabbit7", 20.0f, 38.0f, RabbitWay::roams},    {"Rabbit8", 26.0f, -64.0f, RabbitWay::patrols},
};

struct EagleSpot {
    const char* name;
    float range;
    float bearing;
    float height;
    /// Circles its own square; otherwise roams the field's stops at its own height.
    bool circles;
};

// Low over the near field, 18 to 24 units from the hunter, where a round meets a bird before it
// has flown out of the line of the shot. Apart from each other in bearing (22 degrees) and
// height, so one bird never flies in the line of another.
constexpr EagleSpot kEagles[] = {
    {"Eagle1", 15.0f, -56.0f, 9.0f, true},   {"Eagle2", 16.0f, -12.0f, 10.0f, true},
    {"Eagle3", 17.0f, 54.0f, 12.0f, false},  {"Eagle4", 19.0f, -100.0f, 12.0f, true},
    {"Eagle5", 15.0f, 32.0f, 8.0f, true},    {"Eagle6", 18.0f, -34.0f, 11.0f, false},
    {"Eagle7", 19.0f, 10.0f, 13.0f, true},   {"Eagle8", 16.0f, -78.0f, 13.0f, false},
    {"Eagle9", 18.0f, 76.0f, 10.0f, true},   {"Eagle10", 15.0f, 98.0f, 11.0f, true},
};

constexpr float kRabbitRound = 4.0f;
constexpr float kEagleRound = 6.0f;

/// The stops the roaming rabbits run between and the roaming eagles fly over, near the hunter.
void placeStops(Scene& scene, const HuntGround& hunt) {
    const Vec2 stops[] = {around(22.0f, -70.0f), around(24.0f, -5.0f), around(22.0f, 55.0f)};
    const char* tags[] = {"target1", "target2", "target3"};
    for (size_t i = 0; i < std::size(stops); ++i) {
        placeMarker(scene, hunt, std::string("FieldStop") + std::to_string(i + 1), stops[i].x, stops[i].y, tags[i]);
    }
}

/// A stand, two rocks and a lone tree behind the hunter: the field before him stays open.
void placeFieldProps(Scene& scene, const LevelGround& level) {
    const HuntGround& hunt = level.hunt;
    placeHuntersStand(scene, hunt, "HuntersStand", -3.0f, -6.0f);
    placeRock(scene, level.props, hunt, "FieldRock1", 5.0f, -8.0f, 1.4f);
    placeRock(scene, level.props, hunt, "FieldRock2", -8.0f, -11.0f, 0.9f);
    placeTree(scene, level.props, hunt, "FieldOak", TreeKind::broadleaf, 4.0f, -18.0f, 10.0f);
}

Creature placeRabbit(Scene& scene, const HuntGround& hunt, const RabbitSpot& rabbit) {
    const Vec2 at = around(rabbit.range, rabbit.bearing);
    switch (rabbit.way) {
        case RabbitWay::patrols:
            return placePatrolRabbit(scene, patrolPlacement(scene, hunt, rabbit.name, at.x, at.y, kRabbitRound));
        case RabbitWay::roams:
            return placeRoamingRabbit(scene, spotPlacement(scene, hunt, rabbit.name, at.x, at.y));
        case RabbitWay::sits:
            break;
    }
    return placeIdleRabbit(scene, spotPlacement(scene, hunt, rabbit.name, at.x, at.y));
}

Creature placeEagle(Scene& scene, const HuntGround& hunt, const EagleSpot& eagle) {
    const Vec2 at = around(eagle.range, eagle.bearing);
    if (!eagle.circles) return placeRoamingEagle(scene, airSpot(scene, hunt, eagle.name, at.x, at.y, eagle.height));
    const float h = eagle.height;
    return placeCirclingEagle(
        scene, airSquare(scene, hunt, eagle.name, at.x, at.y, kEagleRound, {h, h + 1.0f, h, h - 1.0f}));
}

Handle<SceneObject> rootOf(const Creature& creature) { return creature.root; }

}  // namespace

void buildNightFieldLevel(Scene& scene) {
    // First, so the set-up has run before the rig starts.
    auto& setup = scene.createObject("LevelSetup").addComponent<Level_2_Controller>();
    const LevelGround level = placeLevelGround(scene, LevelCharacter::plains, kSeed, kHunter, 0.0f);
    useDuskFog(scene);
    const HuntGround& hunt = level.hunt;
    setup.skyboxnight = level.skyNight;
    setup.mainlight = hunt.backdrop.sun;
    dressNightGoggles(setup, hunt.rig);
    placeFieldProps(scene, level);
    placeStops(scene, hunt);

    Handle<SceneObject>* rabbitFields[] = {&setup.Rabbit1, &setup.Rabbit2, &setup.Rabbit3, &setup.Rabbit4,
                                           &setup.Rabbit5, &setup.Rabbit6, &setup.Rabbit7, &setup.Rabbit8};
    for (size_t i = 0; i < std::size(kRabbits); ++i) *rabbitFields[i] = rootOf(placeRabbit(scene, hunt, kRabbits[i]));

    Handle<SceneObject>* eagleFields[] = {&setup.Eagle1, &setup.Eagle2, &setup.Eagle3, &setup.Eagle4,
                                          &setup.Eagle5, &setup.Eagle6, &setup.Eagle7, &setup.Eagle8,
                                          &setup.Eagle9, &setup.Eagle10};
    for (size_t i = 0; i < std::size(kEagles); ++i) *eagleFields[i] = rootOf(placeEagle(scene, hunt, kEagles[i]));
}

}  // namespace tl

// "Level9": the snowy peaks, snow stags grazing before the hunter, snow bears to the east and lions to the west.
#include "scenes/level_scenes.hpp"

#include <string>

#include "platform/scene/scene.hpp"
#include "scenes/level_ground.hpp"
#include "scenes/level_routes.hpp"
#include "scenes/predator_range_scene.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl {

namespace {

constexpr uint64_t kSeed = 0x90u;

// The one stand of the scene: every mission of it is played as authored, from here.
constexpr Vec2 kStand{0.0f, -8.0f};
constexpr float kSide = 6.0f;

/// Where an animal's square patrol starts (its first corner).
struct Spot {
    const char* name;
    float x, z;
};

/// The stags graze in the middle, beyond the 25 units at which a shot startles a snow stag, so
/// a stag hunt is not spoilt by the first shot; the flight of any that comes nearer runs away.
void placeStags(Scene& scene, const HuntGround& hunt) {
    const Spot stags[] = {
        {"Stag1", -6.9f, 19.4f}, {"Stag2", 4.4f, 29.0f}, {"Stag3", 14.6f, 17.7f},
        {"Stag4", -20.3f, 26.3f}, {"Stag5", 13.8f, 39.9f},
    };
    for (const Spot& s : stags) {
        PatrolPlacement placement = patrolPlacement(scene, hunt, s.name, s.x, s.z, kSide);
        const Vec2 start{s.x, s.z};
        const auto flight =
            placeRoute(scene, hunt, std::string(s.name) + "_run", start, awayFrom(start, kStand, 30.0f), 3);
        for (size_t p = 0; p < 3; ++p) placement.runPoints[p] = flight[p];
        placeSnowStag(scene, placement);
    }
}

/// The bears patrol the east slope within 50 units, so a shot brings them; they run 30 to 45
/// units, which leaves a stag or lion hunt its first ten seconds or more. Like the lions they
/// stand watching the hunter, so a charge at the first shot comes straight at him.
void placeBears(Scene& scene, const HuntGround& hunt) {
    const Spot bears[] = {
        {"Bear1", 25.8f, 14.3f}, {"Bear2", 37.8f, 12.5f}, {"Bear3", 34.0f, 0.3f}, {"Bear4", 46.8f, -6.4f}};
    for (const Spot& b : bears) {
        const Creature bear = placeSnowBear(scene, patrolPlacement(scene, hunt, b.name, b.x, b.z, kSide));
        if (bear) faceTowards(*bear.root, kStand);
    }
}

/// The lions patrol the west slope 45 to 55 units out; alarmed, they charge straight at the stand,
/// stopping 8 units short, and then close in, so they come on a line a rifle can follow.
void placeLions(Scene& scene, const HuntGround& hunt) {
    const Spot lions[] = {
        {"Lion1", -32.7f, 21.1f}, {"Lion2", -45.5f, 17.0f}, {"Lion3", -41.7f, 3.5f}, {"Lion4", -50.7f, -5.4f}};
    for (const Spot& l : lions) {
        PatrolPlacement placement = patrolPlacement(scene, hunt, l.name, l.x, l.z, kSide);
        const Vec2 start{l.x, l.z};
        const auto charge =
            placeRoute(scene, hunt, std::string(l.name) + "_attack", start, stopShortOf(start, kStand, 8.0f), 2);
        placement.runPoints = {charge[0], charge[1], nullptr};
        const Creature lion = placeLion(scene, placement);
        if (lion) faceTowards(*lion.root, kStand);
    }
}

/// Boulders, a stand and a few snowy firs behind the hunter, and crags far out on the slopes.
void placeProps(Scene& scene, const LevelGround& level) {
    const HuntGround& hunt = level.hunt;
    placeHuntersStand(scene, hunt, "HuntersStand", kStand.x + 3.0f, kStand.y - 5.0f);
    placeRock(scene, level.props, hunt, "StandBoulder", kStand.x - 5.0f, kStand.y - 4.0f, 2.2f);
    placeRock(scene, level.props, hunt, "StandStone", kStand.x + 6.0f, kStand.y - 2.0f, 1.1f);
    placeTree(scene, level.props, hunt, "StandFir", TreeKind::conifer, kStand.x - 10.0f, kStand.y - 6.0f, 10.0f);
    placeTree(scene, level.props, hunt, "StandFir2", TreeKind::conifer, kStand.x + 9.0f, kStand.y - 9.0f, 8.0f);
    placeRock(scene, level.props, hunt, "NorthCrag", 5.0f, 95.0f, 9.0f);
    placeRock(scene, level.props, hunt, "WestCrag", -95.0f, 20.0f, 8.0f);
    placeRock(scene, level.props, hunt, "EastCrag", 90.0f, 30.0f, 7.0f);
}

}  // namespace

void buildSnowPeaksLevel(Scene& scene) {
    const LevelGround level = placeLevelGround(scene, LevelCharacter::snow, kSeed, kStand, 0.0f);
    placeStags(scene, level.hunt);
    placeBears(scene, level.hunt);
    placeLions(scene, level.hunt);
    placeProps(scene, level);
}

}  // namespace tl

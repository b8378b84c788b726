// "Level8": the map's open grassland; stags ahead of the hunter, rabbits in the near grass, lions on the flanks.
#include "scenes/level_scenes.hpp"

#include <array>
#include <cmath>
#include <string>

#include "platform/scene/scene.hpp"
#include "scenes/level_ground.hpp"
#include "scenes/level_routes.hpp"
#include "scenes/outdoor_backdrop.hpp"
#include "scenes/predator_range_scene.hpp"
#include "scenes/small_game_range_scene.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl {

namespace {

constexpr uint64_t kSeed = 0x80u;
// The hunter's place: nobody sets it up, so every map mission of the level is hunted from here.
constexpr Vec2 kHunter{0.0f, -10.0f};

/// The ground point `distance` from the hunter on `bearing` degrees from straight ahead (+z).
Vec2 fromHunter(float bearing, float distance) { return onBearing(kHunter, distance, bearing); }

/// The unit step to the right across the line of sight on `bearing`.
Vec2 across(float bearing) {
    const float radians = bearing * kDegToRad;
    return {std::cos(radians), -std::sin(radians)};
}

/// A patrol square whose first leg runs across the hunter's view, `side` long, and whose far side
/// lies away from him: a stag walking it shows its flank, head and body both in the open.
PatrolPlacement squareAcross(Scene& scene, const HuntGround& hunt, const std::string& name, float bearing,
                             float distance, float side) {
    PatrolPlacement placement = patrolPlacement(scene, hunt, name, 0.0f, 0.0f, side);
    const Vec2 corners[4] = {fromHunter(bearing, distance), fromHunter(bearing, distance) + across(bearing) * side,
                             fromHunter(bearing, distance + side) + across(bearing) * side,
                             fromHunter(bearing, distance + side)};
    for (size_t i = 0; i < 4; ++i) {
        placement.waypoints[i]->transform().setPosition(groundPoint(hunt.backdrop, corners[i].x, corners[i].y));
    }
    return placement;
}

/// A Stag_Controller's flight: three points on from its patrol, away from the hunter.
void fleeAway(Scene& scene, const HuntGround& hunt, PatrolPlacement& stag, float bearing, float distance) {
    for (int i = 0; i < 3; ++i) {
        const Vec2 p =
            fromHunter(bearing + 4.0f * static_cast<float>(i + 1), distance + 12.0f * static_cast<float>(i + 1));
        stag.runPoints[static_cast<size_t>(i)] =
            &placeMarker(scene, hunt, stag.name + "_run" + std::to_string(i + 1), p.x, p.y);
    }
}

/// A lion's attack route: two points along its bearing, two thirds and one third of the way in;
/// from the last it chases the hunter.
void attackRoute(Scene& scene, const HuntGround& hunt, PatrolPlacement& lion, float bearing, float distance) {
    for (int i = 0; i < 2; ++i) {
        const Vec2 p = fromHunter(bearing, distance * static_cast<float>(2 - i) / 3.0f);
        lion.runPoints[static_cast<size_t>(i)] =
            &placeMarker(scene, hunt, lion.name + "_attack" + std::to_string(i + 1), p.x, p.y);
    }
}

}  // namespace

void buildGrasslandLevel(Scene& scene) {
    const LevelGround level = placeLevelGround(scene, LevelCharacter::plains, kSeed, kHunter, 0.0f);
    const HuntGround& hunt = level.hunt;

    // Stags graze ahead, each on its own bearing; the two that flee on the first shot stand furthest.
    struct StagSpot {
        const char* name;
        float bearing, distance;
        PlacePatroller place;
        bool flees;
    };
    const StagSpot stags[] = {
        {"Stag1", -30.0f, 40.0f, placeWalkingStag, false},   {"Stag2", 12.0f, 42.0f, placeWalkingStag, false},
        {"Stag3", -8.0f, 55.0f, placeHeadShotStag, false},   {"Stag4", 30.0f, 50.0f, placeHeadShotStag, false},
        {"Stag5", -20.0f, 66.0f, placeStagController, true}, {"Stag6", 2.0f, 70.0f, placeStagController, true},
    };
    for (const StagSpot& s : stags) {
        const Vec2 at = fromHunter(s.bearing, s.distance);
        PatrolPlacement placement = squareAcross(scene, hunt, s.name, s.bearing, s.distance, 6.0f);
        if (s.flees) fleeAway(scene, hunt, placement, s.bearing, s.distance + 6.0f);
        // Side on to the hunter from the start, facing along the first leg.
        const Creature stag = s.place(scene, placement);
        const Vec2 ahead = at + across(s.bearing);
        if (stag) stag.root->transform().setRotation(euler(0.0f, yawTowards(at.x, at.y, ahead.x, ahead.y), 0.0f));
    }

    // Rabbits in the near grass between the stags' bearings; the roaming one tours the stops.
    const Vec2 stops[] = {fromHunter(40.0f, 18.0f), fromHunter(22.0f, 26.0f), fromHunter(45.0f, 30.0f)};
    for (int i = 0; i < 3; ++i) {
        const std::string number = std::to_string(i + 1);
        placeMarker(scene, hunt, "RabbitStop" + number, stops[i].x, stops[i].y, "target" + number);
    }
    const Vec2 idle = fromHunter(-14.0f, 20.0f);
    placeIdleRabbit(scene, spotPlacement(scene, hunt, "Rabbit1", idle.x, idle.y));
    const Vec2 patrol = fromHunter(-38.0f, 22.0f);
    placePatrolRabbit(scene, patrolPlacement(scene, hunt, "Rabbit2", patrol.x, patrol.y, 4.0f));
    placeRoamingRabbit(scene, spotPlacement(scene, hunt, "Rabbit3", stops[0].x, stops[0].y));

    // Lions on both flanks, far enough that a stag or rabbit hunt is over before they arrive.
    struct LionSpot {
        const char* name;
        float bearing, distance;
    };
    const LionSpot lions[] = {{"Lion1", -52.0f, 64.0f}, {"Lion2", 50.0f, 66.0f}};
    for (const LionSpot& l : lions) {
        const Vec2 at = fromHunter(l.bearing, l.distance);
        PatrolPlacement placement = patrolPlacement(scene, hunt, l.name, at.x, at.y, 8.0f);
        attackRoute(scene, hunt, placement, l.bearing, l.distance - 4.0f);
        // Watching the hunter, so when the alarm comes each runs straight in rather than wheeling round.
        const Creature lion = placeLion(scene, placement);
        if (lion) lion.root->transform().setRotation(euler(0.0f, yawTowards(at.x, at.y, kHunter.x, kHunter.y), 0.0f));
    }

    // The hunter's stand just behind him, and a few single trees and rocks off to the sides and
    // beyond the herd, none on a line from the stand to an animal.
    placeHuntersStand(scene, hunt, "HuntersStand", 2.0f, -13.0f);
    struct PropSpot {
        const char* name;
        float bearing, distance, size;
        bool tree;
    };
    const PropSpot props[] = {
        {"LoneOak1", -90.0f, 30.0f, 11.0f, true},  {"LoneOak2", 95.0f, 40.0f, 13.0f, true},
        {"LoneOak3", -5.0f, 115.0f, 14.0f, true},  {"LoneOak4", 35.0f, 105.0f, 12.0f, true},
        {"LoneOak5", -150.0f, 25.0f, 10.0f, true}, {"Boulder1", -80.0f, 14.0f, 2.2f, false},
        {"Boulder2", 78.0f, 18.0f, 1.8f, false},   {"Boulder3", 160.0f, 12.0f, 2.5f, false},
    };
    for (const PropSpot& p : props) {
        const Vec2 at = fromHunter(p.bearing, p.distance);
        if (p.tree) {
            placeTree(scene, level.props, hunt, p.name, TreeKind::broadleaf, at.x, at.y, p.size);
        } else {
            placeRock(scene, level.props, hunt, p.name, at.x, at.y, p.size);
        }
    }
}

}  // namespace tl

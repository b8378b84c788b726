// "Level6": the snowfield; stags south, wolves north-east, bears west, eagles circling low before the lookout.
#include "scenes/level_scenes.hpp"

#include <array>
#include <iterator>
#include <string>

#include "level/snow_setup.hpp"
#include "platform/scene/scene.hpp"
#include "rig/night_vision.hpp"
#include "scenes/bird_range_scene.hpp"
#include "scenes/level_ground.hpp"
#include "scenes/level_routes.hpp"
#include "scenes/predator_range_scene.hpp"
#include "scenes/screen_art.hpp"
#include "scenes/stag_range_scene.hpp"

namespace tl {

namespace {

constexpr uint64_t kSeed = 0x60u;

// The lookout the map's missions are played from, and the two stands the set-up moves the player to.
constexpr Vec2 kLookout{0.0f, -5.0f};
constexpr Vec2 kWolfStand{15.0f, -10.0f};
constexpr Vec2 kStagStand{14.0f, -24.0f};

Handle<SceneObject> rootOf(const Creature& creature) { return creature.root; }

/// Square patrols whose first corner is (x, z); a side of 0 stands the animal on that spot.
struct Patrol {
    const char* name;
    float x, z, side;
};

/// The snow stags graze south of their stand, far enough that a shot never startles them; their
/// flight, should one come nearer, runs straight away from the stand.
void placeStags(Scene& scene, const LevelGround& level, Level_Controller_Snow& setup) {
    const Patrol stags[] = {
        {"Stag1", 4.0f, -58.0f, 8.0f},
        {"Stag2", 30.0f, -62.0f, 8.0f},
        {"Stag3", -8.0f, -50.0f, 8.0f},
        {"Stag4", 44.0f, -50.0f, 8.0f},
    };
    Handle<SceneObject>* fields[] = {&setup.Stag1, &setup.Stag2, &setup.Stag3, &setup.Stag4};
    for (size_t i = 0; i < std::size(stags); ++i) {
        const Patrol& s = stags[i];
        PatrolPlacement placement = patrolPlacement(scene, level.hunt, s.name, s.x, s.z, s.side);
        const Vec2 start{s.x, s.z};
        const auto flight = placeRoute(scene, level.hunt, std::string(s.name) + "_run", start,
                                       awayFrom(start, kStagStand, 30.0f), 3);
        for (size_t p = 0; p < 3; ++p) placement.runPoints[p] = flight[p];
        *fields[i] = rootOf(placeSnowStag(scene, placement));
    }
}

enum class WolfKind { attacking, patrolling, standing };

/// The wolves roam the north-east field. The attackers stand watching the wolf stand, and their charge
/// ends just short of it; from there they chase the player wherever he is, so they reach the lookout
/// a little later.
void placeWolves(Scene& scene, const LevelGround& level, Level_Controller_Snow& setup) {
    struct Wolf {
        Patrol at;
        WolfKind kind;
    };
    const Wolf wolves[] = {
        {{"Wolf1", 30.0f, 22.0f, 5.0f}, WolfKind::attacking},  {{"Wolf2", 48.0f, 12.0f, 5.0f}, WolfKind::attacking},
        {{"Wolf3", 40.0f, 24.0f, 5.0f}, WolfKind::patrolling}, {{"Wolf4", 18.0f, 46.0f, 0.0f}, WolfKind::standing},
        {{"Wolf5", 50.0f, -6.0f, 5.0f}, WolfKind::patrolling}, {{"Wolf6", 0.0f, 32.0f, 5.0f}, WolfKind::attacking},
    };
    Handle<SceneObject>* fields[] = {&setup.Wolf1, &setup.Wolf2, &setup.Wolf3,
                                     &setup.Wolf4, &setup.Wolf5, &setup.Wolf6};
    for (size_t i = 0; i < std::size(wolves); ++i) {
        const Wolf& w = wolves[i];
        const PatrolPlacement placement =
            w.at.side > 0.0f ? patrolPlacement(scene, level.hunt, w.at.name, w.at.x, w.at.z, w.at.side)
                             : spotPlacement(scene, level.hunt, w.at.name, w.at.x, w.at.z);
        Creature made;
        switch (w.kind) {
            case WolfKind::attacking: {
                made = placeAttackingWolf(scene, placement);
                if (made) faceTowards(*made.root, kWolfStand);
                const Vec2 start{w.at.x, w.at.z};
                const auto charge = placeRoute(scene, level.hunt, std::string(w.at.name) + "_attack", start,
                                               stopShortOf(start, kWolfStand, 6.0f), 5);
                setAttackRoute(made, {charge[0], charge[1], charge[2], charge[3], charge[4]});
                break;
            }
            case WolfKind::patrolling: made = placePatrollingWolf(scene, placement); break;
            case WolfKind::standing: made = placeStandingWolf(scene, placement); break;
        }
        *fields[i] = rootOf(made);
    }
}

/// The map's two bears patrol the west edge, within hearing of the lookout but not of either stand.
void placeBears(Scene& scene, const LevelGround& level) {
    const Patrol bears[] = {{"Bear1", -28.0f, 18.0f, 6.0f}, {"Bear2", -36.0f, 2.0f, 6.0f}};
    for (const Patrol& b : bears) {
        const Creature bear = placeSnowBear(scene, patrolPlacement(scene, level.hunt, b.name, b.x, b.z, b.side));
        if (bear) faceTowards(*bear.root, kLookout);
    }
}

/// The map's eagles circle low in front of the lookout, each on its own bearing and height: near enough
/// that a round meets a bird before it has flown out of the crosshair.
void placeEagles(Scene& scene, const LevelGround& level) {
    struct Round {
        const char* name;
        float x, z;
        std::array<float, 4> heights;
    };
    const Round rounds[] = {
        {"Eagle1", -6.7f, 0.2f, {6.0f, 7.0f, 6.5f, 6.0f}},
        {"Eagle2", -2.6f, 6.6f, {8.0f, 9.0f, 8.5f, 8.0f}},
        {"Eagle3", 4.4f, 3.3f, {5.0f, 6.0f, 5.5f, 5.0f}},
        {"Eagle4", 10.0f, 3.1f, {8.0f, 9.0f, 8.5f, 8.0f}},
        {"Eagle5", 12.9f, -1.5f, {6.0f, 7.0f, 6.5f, 6.0f}},
    };
    for (const Round& r : rounds) {
        placeCirclingEagle(scene, airSquare(scene, level.hunt, r.name, r.x, r.z, 5.0f, r.heights));
    }
}

/// Rocks and a few snowy firs behind the stands, so nothing stands between a stand and its animals.
void placeProps(Scene& scene, const LevelGround& level) {
    const HuntGround& hunt = level.hunt;
    placeHuntersStand(scene, hunt, "HuntersStand", kStagStand.x + 4.0f, kStagStand.y + 5.0f);
    placeRock(scene, level.props, hunt, "LookoutRock", kLookout.x - 4.0f, kLookout.y - 4.0f, 1.6f);
    placeRock(scene, level.props, hunt, "WolfStandRock", kWolfStand.x + 3.0f, kWolfStand.y - 4.0f, 1.2f);
    placeTree(scene, level.props, hunt, "LookoutFir", TreeKind::conifer, kLookout.x - 8.0f, kLookout.y - 6.0f, 9.0f);
    placeTree(scene, level.props, hunt, "StandFir", TreeKind::conifer, kStagStand.x + 9.0f, kStagStand.y + 8.0f,
              11.0f);
    placeTree(scene, level.props, hunt, "WolfStandFir", TreeKind::conifer, kWolfStand.x + 8.0f, kWolfStand.y - 7.0f,
              8.0f);
}

}  // namespace

void buildSnowfieldLevel(Scene& scene) {
    // First, so the set-up has placed the player before the rig starts.
    auto& setup = scene.createObject("LevelSetup").addComponent<Level_Controller_Snow>();
    const LevelGround level = placeLevelGround(scene, LevelCharacter::snow, kSeed, kLookout, 0.0f);
    const PlayerRig& rig = level.hunt.rig;
    setup.playerTransform = rig.player;
    setup.nightvision = rig.nightVision;
    setup.nightvision1 = rig.gunNightVision;
    setup.nightstyle = pictureButton("nightstyle", "nightvision", 112, 112);
    setup.nightstyle.backgroundScale = ScaleMode::scaleToFit;

    setup.stagcampoint = &placeCameraPoint(scene, level, "stagcampoint", kStagStand.x, kStagStand.y,
                                           yawTowards(kStagStand.x, kStagStand.y, 18.0f, -50.0f));
    setup.WolfCamPoint = &placeCameraPoint(scene, level, "WolfCamPoint", kWolfStand.x, kWolfStand.y,
                                           yawTowards(kWolfStand.x, kWolfStand.y, 35.0f, 25.0f));

    placeStags(scene, level, setup);
    placeWolves(scene, level, setup);
    placeBears(scene, level);
    placeEagles(scene, level);
    placeProps(scene, level);
}

}  // namespace tl

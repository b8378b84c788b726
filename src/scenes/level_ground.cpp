// Terrain, sky and props per character of land.
#include "scenes/level_ground.hpp"

#include <cmath>

#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/level_sounds.hpp"
#include "scenes/moonlight.hpp"
#include "scenes/scene_pieces.hpp"

namespace tl {

namespace {

/// The ground's layers over its base colour (see GroundLook): colours and where each lies.
struct Layers {
    Color patch;
    float patchSize;
    float patchCover;
    Color trail;
    /// Needle litter from this far out, under the wood (0: none).
    float litterFrom;
    /// Worn dirt paths of this width (0: none).
    float pathWidth;
    Color rock;
    float rockFrom;
    float rockFull;
    Color shadow;
};

struct Character {
    HillsShape hills;
    SkyLook sky;
    /// The bare ground under the layers.
    Color ground;
    /// What the grass tufts are tinted from.
    Color growth;
    Layers layers;
    int trees;
    float conifers;
    int tufts;
};

/// Where the wood's ring starts (see scatterWood below).
constexpr float kWoodFrom = 150.0f;

constexpr Color kNoShadow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kEarthRock{0.44f, 0.42f, 0.39f, 1.0f};

Character characterOf(LevelCharacter character) {
    HillsShape hills;
    hills.resolution = 257;
    hills.size = 500.0f;
    switch (character) {
        case LevelCharacter::forest:
            hills.amplitude = 9.0f;
            hills.featureSize = 70.0f;
            hills.flatCentre = 40.0f;
            // Dark soil under moss, and a rust of fallen needles where the trees stand.
            return {hills, SkyLook::day, {0.26f, 0.25f, 0.14f, 1.0f}, {0.24f, 0.36f, 0.17f, 1.0f},
                    {{0.25f, 0.37f, 0.14f, 1.0f}, 11.0f, 0.55f, {0.37f, 0.24f, 0.14f, 1.0f}, kWoodFrom, 0.0f,
                     kEarthRock, 0.28f, 0.5f, kNoShadow},
                    260, 0.65f, 90};
        case LevelCharacter::plains:
            hills.amplitude = 3.5f;
            hills.featureSize = 140.0f;
            hills.flatCentre = 50.0f;
            // Green grass with dry yellow stretches, crossed by worn dirt paths.
            return {hills, SkyLook::day, {0.45f, 0.53f, 0.25f, 1.0f}, {0.52f, 0.56f, 0.28f, 1.0f},
                    {{0.69f, 0.62f, 0.33f, 1.0f}, 26.0f, 0.35f, {0.45f, 0.36f, 0.24f, 1.0f}, 0.0f, 2.6f,
                     kEarthRock, 0.28f, 0.5f, kNoShadow},
                    70, 0.15f, 130};
        case LevelCharacter::lakeShore:
            hills.amplitude = 6.0f;
            hills.featureSize = 90.0f;
            hills.flatCentre = 40.0f;
            // Lush grass down to the shore the lake's own set-up lays (setShoreWater).
            return {hills, SkyLook::day, {0.33f, 0.45f, 0.22f, 1.0f}, {0.33f, 0.45f, 0.22f, 1.0f},
                    {{0.26f, 0.39f, 0.16f, 1.0f}, 14.0f, 0.3f, {0.37f, 0.26f, 0.15f, 1.0f}, kWoodFrom + 10.0f, 0.0f,
                     kEarthRock, 0.28f, 0.5f, kNoShadow},
                    160, 0.4f, 110};
        case LevelCharacter::snow:
            hills.amplitude = 14.0f;
            hills.featureSize = 80.0f;
            hills.flatCentre = 35.0f;
            // Fresh snow over older, greyer drifts; the sky's blue in the shadows; rock through on the steepest
            // sides, which on these rounded hills lean no more than about 25 degrees (and 14 near the hunt).
            return {hills, SkyLook::snow, {0.9f, 0.92f, 0.95f, 1.0f}, {0.9f, 0.92f, 0.95f, 1.0f},
                    {{0.8f, 0.83f, 0.88f, 1.0f}, 20.0f, 0.3f, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 0.0f,
                     {0.34f, 0.33f, 0.32f, 1.0f}, 0.035f, 0.07f, {0.7f, 0.8f, 1.0f, 1.0f}},
                    180, 0.95f, 40};
    }
    return {hills, SkyLook::day, {0.38f, 0.52f, 0.26f, 1.0f}, {0.38f, 0.52f, 0.26f, 1.0f},
            {{0.0f, 0.0f, 0.0f, 1.0f}, 30.0f, 0.0f, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 0.0f, kEarthRock, 0.28f, 0.5f,
             kNoShadow},
            100, 0.5f, 100};
}

MaterialRef groundMaterial(Scene& scene, const Character& c) {
    MaterialRef look = colored(scene, "TerrainLook", c.ground);
    const Layers& l = c.layers;
    look->setColor("patchColor", l.patch);
    look->setFloat("patchSize", l.patchSize);
    look->setFloat("patchCover", l.patchCover);
    look->setColor("trailColor", l.trail);
    look->setFloat("litterFrom", l.litterFrom);
    look->setFloat("pathWidth", l.pathWidth);
    look->setColor("rockColor", l.rock);
    look->setFloat("rockFrom", l.rockFrom);
    look->setFloat("rockFull", l.rockFull);
    look->setColor("shadowColor", l.shadow);
    return look;
}

}  // namespace

HillsShape levelHills(LevelCharacter character) { return characterOf(character).hills; }

LevelGround placeLevelGround(Scene& scene, LevelCharacter character, uint64_t seed, const Vec2& playerAt,
                             float yawDegrees) {
    const Character c = characterOf(character);
    LevelGround level;
    level.hunt = placeHuntGround(scene, c.sky, seed, c.hills, playerAt, yawDegrees);
    level.hud = placeLevelHudSet(scene);
    level.skyDay = makeSkyMaterial(scene, c.sky);
    level.skyNight = makeSkyMaterial(scene, SkyLook::night);
    placeMoonlight(scene, level.skyNight);
    placeLevelSounds(scene, level.skyNight, character == LevelCharacter::lakeShore);

    // The terrain keeps its heightfield drawing; the renderer takes its colour and layers from this material.
    auto& look = level.hunt.backdrop.terrain->addComponent<MeshRenderer>();
    look.material = groundMaterial(scene, c);
    level.terrainLook = look.material;

    level.props = makePropKit(scene, character == LevelCharacter::snow);
    // The wood stands beyond where the animals go, so it frames the hunt without hiding it.
    scatterWood(scene, level.props, level.hunt, "Wood", seed * 7919u + 17u, c.trees, kWoodFrom, 240.0f, c.conifers);
    // Tufts a shade greener than the land they grow from; dry stalks over snow.
    const Color tufts = character == LevelCharacter::snow
                            ? Color{0.52f, 0.48f, 0.36f, 1.0f}
                            : Color{c.growth.r * 0.8f, c.growth.g * 0.95f, c.growth.b * 0.6f, 1.0f};
    level.props.grass = colored(scene, "Grass", tufts);
    scatterGrass(scene, level.props, level.hunt, "Grass", seed * 104729u + 3u, c.tufts, playerAt, 4.0f, 35.0f);
    return level;
}

void setShoreWater(const LevelGround& level, float x, float z, float halfSide, float waterLevel) {
    if (!level.terrainLook) return;
    MaterialRef look = level.terrainLook;
    // Pale sand, with pebbles picked out near the eye by the renderer.
    look->setColor("shoreColor", {0.7f, 0.62f, 0.46f, 1.0f});
    look->setVector("waterBox", {x - halfSide, z - halfSide, x + halfSide, z + halfSide});
    look->setFloat("waterLevel", waterLevel);
    look->setFloat("shoreHeight", kShoreHeight);
    look->setFloat("shoreReach", kShoreReach);
}

// Writes the scene's shared render settings, so it must run after whatever else sets the fog, or
// that later setting wins.
void useDuskFog(Scene& scene) {
    RenderSettings& settings = scene.context().service<RenderSettings>();
    settings.setFogColor({0.16f, 0.18f, 0.22f, 1.0f});
    settings.setFogDensity(0.006f);
}

SceneObject& placeCameraPoint(Scene& scene, const LevelGround& ground, const std::string& name, float x, float z,
                              float yawDegrees) {
    SceneObject& point = scene.createObject(name);
    // The rig's pivot stands this far above the ground where it was placed.
    const Vec3 player = ground.hunt.rig.player->transform().position();
    const float pivotHeight = (player - groundPoint(ground.hunt.backdrop, player.x, player.z)).y;
    point.transform().setPosition(groundPoint(ground.hunt.backdrop, x, z) + Vec3(0.0f, pivotHeight, 0.0f));
    point.transform().setRotation(euler(0.0f, yawDegrees, 0.0f));
    return point;
}

// The x difference goes first, which makes 0 degrees point along +z and 90 along +x. From (0, 0)
// to (10, 10) the result is 45, and identical points give 0.
float yawTowards(float x, float z, float toX, float toZ) { return std::atan2(toX - x, toZ - z) * kRadToDeg; }

}  // namespace tl

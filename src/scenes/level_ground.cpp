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

struct Character {
    HillsShape hills;
    SkyLook sky;
    Color ground;
    int trees;
    float conifers;
    int tufts;
};

Character characterOf(LevelCharacter character) {
    HillsShape hills;
    hills.resolution = 257;
    hills.size = 500.0f;
    switch (character) {
        case LevelCharacter::forest:
            hills.amplitude = 9.0f;
            hills.featureSize = 70.0f;
            hills.flatCentre = 40.0f;
            return {hills, SkyLook::day, {0.24f, 0.36f, 0.17f, 1.0f}, 260, 0.65f, 90};
        case LevelCharacter::plains:
            hills.amplitude = 3.5f;
            hills.featureSize = 140.0f;
            hills.flatCentre = 50.0f;
            return {hills, SkyLook::day, {0.52f, 0.56f, 0.28f, 1.0f}, 70, 0.15f, 130};
        case LevelCharacter::lakeShore:
            hills.amplitude = 6.0f;
            hills.featureSize = 90.0f;
            hills.flatCentre = 40.0f;
            return {hills, SkyLook::day, {0.33f, 0.45f, 0.22f, 1.0f}, 160, 0.4f, 110};
        case LevelCharacter::snow:
            hills.amplitude = 14.0f;
            hills.featureSize = 80.0f;
            hills.flatCentre = 35.0f;
            return {hills, SkyLook::snow, {0.9f, 0.92f, 0.95f, 1.0f}, 180, 0.95f, 40};
    }
    return {hills, SkyLook::day, {0.38f, 0.52f, 0.26f, 1.0f}, 100, 0.5f, 100};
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

    // The terrain keeps its heightfield drawing; the renderer takes its colour from this material.
    auto& look = level.hunt.backdrop.terrain->addComponent<MeshRenderer>();
    look.material = colored(scene, "TerrainLook", c.ground);

    level.props = makePropKit(scene, character == LevelCharacter::snow);
    // The wood stands beyond where the animals go, so it frames the hunt without hiding it.
    scatterWood(scene, level.props, level.hunt, "Wood", seed * 7919u + 17u, c.trees, 150.0f, 240.0f, c.conifers);
    // Tufts a shade greener than the land they grow from; dry stalks over snow.
    const Color tufts = character == LevelCharacter::snow
                            ? Color{0.52f, 0.48f, 0.36f, 1.0f}
                            : Color{c.ground.r * 0.8f, c.ground.g * 0.95f, c.ground.b * 0.6f, 1.0f};
    level.props.grass = colored(scene, "Grass", tufts);
    scatterGrass(scene, level.props, level.hunt, "Grass", seed * 104729u + 3u, c.tufts, playerAt, 4.0f, 35.0f);
    return level;
}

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

float yawTowards(float x, float z, float toX, float toZ) { return std::atan2(toX - x, toZ - z) * kRadToDeg; }

}  // namespace tl

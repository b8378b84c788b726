// Sky colours, light and fog per look; the terrain comes from the seeded hills.
#include "scenes/outdoor_backdrop.hpp"

#include <memory>

#include "assets/terrain_heights.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// Each look is one row of sky colours, sun, ambient light and fog, and the rest of the code spends
// that row on a world. The placing function builds hills and a sun as scene objects, then writes
// sky, ambient light and fog into the render settings shared through the scene's context. The sky
// material can also be made alone, and ground heights are read back through the returned backdrop.
struct Look {
    Vec4 top, horizon, ground;
    Color sun;
    float sunIntensity;
    Vec3 sunAngles;
    Color ambient;
    Color fog;
    float fogDensity;
};

Look lookFor(SkyLook look) {
    switch (look) {
        case SkyLook::night:
            return {{0.02f, 0.03f, 0.08f, 1}, {0.08f, 0.1f, 0.18f, 1}, {0.03f, 0.03f, 0.04f, 1},
                    {0.55f, 0.62f, 0.85f, 1}, 0.35f, {35, 140, 0}, {0.12f, 0.14f, 0.22f, 1},
                    {0.05f, 0.06f, 0.1f, 1}, 0.012f};
        case SkyLook::snow:
            return {{0.55f, 0.62f, 0.72f, 1}, {0.86f, 0.88f, 0.9f, 1}, {0.8f, 0.82f, 0.85f, 1},
                    {0.92f, 0.94f, 1.0f, 1}, 0.8f, {40, -40, 0}, {0.55f, 0.58f, 0.62f, 1},
                    {0.85f, 0.87f, 0.9f, 1}, 0.02f};
        case SkyLook::day:
            break;
    }
    // Day is returned after the switch, so a value without a case of its own also gets a result.
    return {{0.22f, 0.42f, 0.78f, 1}, {0.72f, 0.82f, 0.9f, 1}, {0.35f, 0.33f, 0.3f, 1},
            {1.0f, 0.95f, 0.85f, 1}, 1.0f, {50, -30, 0}, {0.42f, 0.45f, 0.5f, 1},
            {0.7f, 0.78f, 0.85f, 1}, 0.004f};
}

}  // namespace

// Builds a new material on each call, so a level can hold a day and a night sky side by side and
// swap them.
MaterialRef makeSkyMaterial(Scene& scene, SkyLook look) {
    const Look l = lookFor(look);
    auto sky = std::make_shared<Material>(scene.context().service<ShaderLibrary>().find("Sky"), "Sky");
    sky->setColor("topColor", toColor(l.top));
    sky->setColor("horizonColor", toColor(l.horizon));
    sky->setColor("groundColor", toColor(l.ground));
    return sky;
}

Backdrop placeOutdoorBackdrop(Scene& scene, SkyLook look, uint64_t seed, const HillsShape& shape) {
    Backdrop backdrop;
    const Look l = lookFor(look);

    backdrop.terrain = &scene.createObject("Terrain");
    // The terrain is placed by its corner, so half its size is taken off x and z: a size of 200
    // would start at -100 and end at 100.
    backdrop.terrain->transform().setPosition({-shape.size * 0.5f, 0.0f, -shape.size * 0.5f});
    backdrop.ground = &backdrop.terrain->addComponent<TerrainCollider>();
    backdrop.ground->setHeights(shape.resolution, {shape.size, shape.size}, rollingHills(shape, seed));

    backdrop.sun = &scene.createObject("Directional Light");
    backdrop.sun->transform().setEulerAngles(l.sunAngles);
    auto& light = backdrop.sun->addComponent<Light>();
    light.color = l.sun;
    light.intensity = l.sunIntensity;

    RenderSettings& settings = scene.context().service<RenderSettings>();
    settings.setSkyMaterial(makeSkyMaterial(scene, look));
    settings.setAmbientLight(l.ambient);
    settings.setFog(true);
    settings.setFogColor(l.fog);
    // This mode conventionally leaves exp(-(density * distance)^2) of a colour: at 100 units about
    // 85% by day, 24% at night and 2% in snow.
    settings.setFogMode(FogMode::exponentialSquared);
    settings.setFogDensity(l.fogDensity);
    return backdrop;
}

Vec3 groundPoint(const Backdrop& backdrop, float x, float z) {
    const Vec3 point{x, 0.0f, z};
    // Without a ground collider the point stays at height zero.
    if (!backdrop.ground) return point;
    return {x, backdrop.ground->baseHeight() + backdrop.ground->sampleHeight(point), z};
}

}  // namespace tl

// Light gathering and the shared lighting and fog code of the lit shaders.
#include "platform/backend/gl/scene_lighting.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backend/gl/gl_shader.hpp"
#include "platform/render/light.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

// Picks the lights a frame can afford and carries them, with ambient and fog, into the uniforms
// the GLSL here reads. gatherLighting() cuts its lists to the sizes of the shader's arrays,
// applyLighting() then writes them element by element with their counts, and the shader loops run
// only up to those counts. The array sizes in the GLSL therefore have to change together with
// kMaxDirectional and kMaxLocal.
const char* const kLightingGlsl = R"(
uniform vec3 ambientColor;
uniform int directionalCount;
uniform vec3 directionalTowards[2];
uniform vec3 directionalColor[2];
uniform int localCount;
uniform vec3 localPosition[4];
uniform vec3 localColor[4];
uniform float localRange[4];
uniform vec3 localDirection[4];
uniform float localCosHalfAngle[4];
uniform vec3 cameraPosition;
uniform int fogMode;
uniform vec3 fogColor;
uniform float fogDensity;
uniform float fogStart;
uniform float fogEnd;

void lightTerms(vec3 normal, vec3 worldPosition, float smoothness, out vec3 diffuse, out vec3 specular) {
    vec3 n = normalize(normal);
    vec3 toEye = normalize(cameraPosition - worldPosition);
    diffuse = ambientColor;
    specular = vec3(0.0);
    float shininess = exp2(smoothness * 8.0 + 1.0);
    float specularStrength = smoothness * smoothness * 0.5;
    for (int i = 0; i < directionalCount; ++i) {
        vec3 l = directionalTowards[i];
        float lambert = max(dot(n, l), 0.0);
        diffuse += directionalColor[i] * lambert;
        if (lambert > 0.0 && specularStrength > 0.01) specular += directionalColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * specularStrength;
    }
    for (int i = 0; i < localCount; ++i) {
        vec3 offset = localPosition[i] - worldPosition;
        float distance = length(offset);
        vec3 l = offset / max(distance, 1e-4);
        float fade = clamp(1.0 - distance / localRange[i], 0.0, 1.0);
        float cone = smoothstep(localCosHalfAngle[i], localCosHalfAngle[i] + 0.05, dot(-l, localDirection[i]));
        diffuse += localColor[i] * max(dot(n, l), 0.0) * fade * fade * cone;
    }
}

vec3 shade(vec3 albedo, vec3 normal, vec3 worldPosition, float smoothness) {
    vec3 diffuse;
    vec3 specular;
    lightTerms(normal, worldPosition, smoothness, diffuse, specular);
    return albedo * diffuse + specular;
}

// How much of a surface's own colour the fog leaves: 1 without fog.
float fogKeep(vec3 worldPosition) {
    if (fogMode == 0) return 1.0;
    float d = length(worldPosition - cameraPosition);
    float keep = 1.0;
    if (fogMode == 1) keep = (fogEnd - d) / max(fogEnd - fogStart, 1e-4);
    else if (fogMode == 2) keep = exp(-fogDensity * d);
    else keep = exp(-(fogDensity * d) * (fogDensity * d));
    return clamp(keep, 0.0, 1.0);
}

vec3 applyFog(vec3 color, vec3 worldPosition) {
    if (fogMode == 0) return color;
    return mix(fogColor, color, fogKeep(worldPosition));
}
)";

namespace {

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The weights are the usual luma ones, green counting most; the result only ranks directional
// lights and never reaches the shader.
float brightness(const Vec3& c) { return c.x * 0.299f + c.y * 0.587f + c.z * 0.114f; }

}  // namespace

SceneLighting gatherLighting(const Scene& scene, const RenderSettings::Values& settings) {
    SceneLighting out;
    out.ambient = rgb(settings.ambientLight);
    if (settings.fog) {
        // Fog that is neither linear nor exponential becomes 3, just as the last else in fogKeep()
        // takes every remaining mode. With fog off, fogMode stays 0 and applyFog() returns the
        // colour unchanged.
        out.fogMode = settings.fogMode == FogMode::linear ? 1 : settings.fogMode == FogMode::exponential ? 2 : 3;
    }
    out.fogColor = rgb(settings.fogColor);
    out.fogDensity = settings.fogDensity;
    out.fogStart = settings.fogStart;
    out.fogEnd = settings.fogEnd;

    for (const Light* light : scene.findComponents<Light>()) {
        if (!light->isActiveAndEnabled()) continue;
        // A negative intensity counts as 0, so such a light cannot darken a surface, though it can
        // still take one of the local places.
        const Vec3 color = rgb(light->color) * std::max(0.0f, light->intensity);
        const Transform& t = light->transform();
        if (light->type == LightType::directional) {
            // forward() is the way the light shines; the shader's dot products need the way back
            // to the light, hence the minus.
            out.directional.push_back({-t.forward(), color});
        } else if (static_cast<int>(out.local.size()) < SceneLighting::kMaxLocal) {
            // The shader compares cosines, so the full angle is halved first: a spotAngle of 60
            // gives cos 30°, about 0.866, and the cone fades in from there to 0.916. The clamp
            // keeps the half angle below 90 degrees.
            const float cosHalf = light->type == LightType::spot
                                      ? std::cos(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad)
                                      : -1.0f;
            // The floor on range keeps the shader from dividing by zero. Its fade is squared, so
            // at half the range a light has a quarter of its strength. Local lights are kept in
            // the order they are found, not by distance or brightness, and those past the limit
            // are dropped.
            out.local.push_back({t.position(), color, std::max(light->range, 1e-3f), t.forward(), cosHalf});
        }
    }
    // Sorting has to come before the cut, or a bright light found late would be lost: white lights
    // of intensity 0.5, 2 and 1 leave 2 and 1. Being stable, the sort keeps equal lights in the
    // order found. The sky pass takes the front one as its sun.
    std::stable_sort(out.directional.begin(), out.directional.end(),
                     [](const auto& a, const auto& b) { return brightness(a.color) > brightness(b.color); });
    if (static_cast<int>(out.directional.size()) > SceneLighting::kMaxDirectional) {
        out.directional.resize(SceneLighting::kMaxDirectional);
    }
    return out;
}

void applyLighting(const GlShader& shader, const SceneLighting& lighting, const Vec3& cameraPosition) {
    char name[64];
    // Every call writes into the same buffer and returns it, so a name has to be used before the
    // next one is made.
    const auto element = [&name](const char* array, size_t index) {
        std::snprintf(name, sizeof name, "%s[%zu]", array, index);
        return name;
    };
    shader.set("ambientColor", lighting.ambient);
    // The count is what hides old values: elements left from an earlier call with more lights stay
    // set but are not read.
    shader.set("directionalCount", static_cast<int>(lighting.directional.size()));
    for (size_t i = 0; i < lighting.directional.size(); ++i) {
        shader.set(element("directionalTowards", i), lighting.directional[i].towardsLight);
        shader.set(element("directionalColor", i), lighting.directional[i].color);
    }
    shader.set("localCount", static_cast<int>(lighting.local.size()));
    for (size_t i = 0; i < lighting.local.size(); ++i) {
        const auto& l = lighting.local[i];
        shader.set(element("localPosition", i), l.position);
        shader.set(element("localColor", i), l.color);
        shader.set(element("localRange", i), l.range);
        shader.set(element("localDirection", i), l.direction);
        shader.set(element("localCosHalfAngle", i), l.cosHalfAngle);
    }
    // Both the highlights and the fog distance are measured from this point, so it has to be the
    // eye of the view being drawn.
    shader.set("cameraPosition", cameraPosition);
    shader.set("fogMode", lighting.fogMode);
    shader.set("fogColor", lighting.fogColor);
    shader.set("fogDensity", lighting.fogDensity);
    // Start and end matter to linear fog alone: with 0 and 300, a point 75 away keeps 0.75 of its
    // own colour.
    shader.set("fogStart", lighting.fogStart);
    shader.set("fogEnd", lighting.fogEnd);
}

}  // namespace tl

// The lights, ambient colour and fog of a scene, gathered once a frame and handed to the lit shaders.
#pragma once

#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/render_settings.hpp"

namespace tl {

class GlShader;
class Scene;

struct SceneLighting {
    static constexpr int kMaxDirectional = 2;
    static constexpr int kMaxLocal = 4;

    struct Directional {
        Vec3 towardsLight{0.0f, 1.0f, 0.0f};
        Vec3 color{1.0f};  // colour × intensity
    };
    struct Local {
        Vec3 position{0.0f};
        Vec3 color{1.0f};
        float range = 10.0f;
        Vec3 direction{0.0f, 0.0f, 1.0f};
        float cosHalfAngle = -1.0f;  // -1: a point light shines every way
    };

    Vec3 ambient{0.2f};
    std::vector<Directional> directional;  // brightest first
    std::vector<Local> local;
    /// 0 off, 1 linear, 2 exponential, 3 exponential squared.
    int fogMode = 0;
    Vec3 fogColor{0.5f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};

/// Active, enabled lights of `scene`; the brightest directional ones and the first local ones the shaders hold.
SceneLighting gatherLighting(const Scene& scene, const RenderSettings::Values& settings);

/// Sets the uniforms that `kLightingGlsl` declares.
void applyLighting(const GlShader& shader, const SceneLighting& lighting, const Vec3& cameraPosition);

/// GLSL: `vec3 shade(albedo, normal, worldPosition, smoothness)` and `vec3 applyFog(color, worldPosition)`,
/// and their parts for lighting per vertex: `lightTerms(normal, worldPosition, smoothness, out diffuse,
/// out specular)` (shade is albedo × diffuse + specular) and `float fogKeep(worldPosition)`.
extern const char* const kLightingGlsl;

}  // namespace tl

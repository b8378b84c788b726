// Procedural sky pass drawn as one full-screen triangle before the scene's geometry.
#include "platform/backend/gl/sky_renderer.hpp"

#include <string>

#include "platform/backend/gl/scene_lighting.hpp"
#include "platform/render/material.hpp"

namespace tl {

namespace {

// The full-screen triangle on the far plane, so the depth test leaves the sky only
// where no geometry was drawn and hidden sky pixels are never shaded. The way to the far
// plane is worked out per corner: the far plane's points are an affine image of the screen,
// so it interpolates exactly and saves a matrix per pixel. `corner` is there to give the sky
// the GUI's varyings (a vec4 and a vec3): with the same varyings a software rasterizer builds
// one triangle set-up for both programs (it compiles one per layout, about 3 ms each on
// llvmpipe), and the first frame draws with both.
constexpr const char* kSkyVertex = R"(
uniform mat4 inverseViewProjection;
uniform vec3 eye;
out vec4 corner;
out vec3 towardsFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = p * 2.0 - 1.0;
    vec4 far = inverseViewProjection * vec4(ndc, 1.0, 1.0);
    towardsFar = far.xyz / far.w - eye;
    corner = vec4(ndc, p);
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec4 corner;
in vec3 towardsFar;
uniform vec3 topColor;
uniform vec3 horizonColor;
uniform vec3 groundColor;
uniform float exposure;
uniform float clouds;
uniform float stars;
uniform float time;
uniform int hasSun;
uniform vec3 sunDirection;
uniform vec3 sunColor;
uniform int fogOn;
uniform vec3 skyFogColor;
out vec4 fragColor;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(vec3(i, 0.0));
    float b = hash(vec3(i + vec2(1.0, 0.0), 0.0));
    float c = hash(vec3(i + vec2(0.0, 1.0), 0.0));
    float d = hash(vec3(i + vec2(1.0, 1.0), 0.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main() {
    vec3 dir = normalize(towardsFar);
    float up = dir.y;
    vec3 color;
    if (up >= 0.0) color = mix(horizonColor, topColor, pow(up, 0.55));
    else color = mix(horizonColor, groundColor, pow(min(-up * 3.0, 1.0), 0.6));

    if (stars > 0.0 && up > 0.0) {
        vec3 cell = floor(dir * 280.0);
        float h = hash(cell);
        float twinkle = 0.7 + 0.3 * sin(time * 3.0 + h * 50.0);
        color += vec3(step(1.0 - 0.004 * stars, h) * twinkle * smoothstep(0.0, 0.15, up));
    }
    if (hasSun == 1) {
        float facing = max(dot(dir, sunDirection), 0.0);
        color += sunColor * (pow(facing, 900.0) * 4.0 + pow(facing, 12.0) * 0.18);
    }
    if (clouds > 0.0 && up > 0.02) {
        vec2 p = dir.xz / (up + 0.12) * 1.6 + vec2(time * 0.01, 0.0);
        float n = (noise(p) * 0.5 + noise(p * 2.03) * 0.25 + noise(p * 4.01) * 0.125) * 1.07;
        float cover = smoothstep(1.0 - clouds, 1.05 - clouds * 0.5, n) * smoothstep(0.02, 0.25, up);
        vec3 cloudColor = mix(horizonColor, vec3(1.0), 0.6) * (0.85 + 0.15 * up);
        color = mix(color, cloudColor, cover * 0.85);
    }
    color *= exposure;
    if (fogOn == 1) color = mix(color, skyFogColor, 1.0 - smoothstep(-0.02, 0.22, up));
    // Read, not used: a varying left unread is stripped, and the layout would no longer be the GUI's.
    fragColor = vec4(color, 1.0 + 1e-30 * dot(corner, vec4(1.0)));
}
)";

float luminance(const Vec4& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }

}  // namespace

GlProgramSource SkyRenderer::program() { return {&shader_, "sky", kSkyVertex, kSkyFragment}; }

void SkyRenderer::draw(const Material* sky, const SceneLighting& lighting, const Mat4& inverseViewProjection,
                       const Vec3& cameraPosition, float timeSeconds) {
    if (!shader_.valid()) return;
    // The built-in sky shader's defaults, for scenes that set no sky material.
    Vec4 top(0.25f, 0.45f, 0.8f, 1.0f);
    Vec4 horizon(0.75f, 0.82f, 0.9f, 1.0f);
    Vec4 ground(0.35f, 0.33f, 0.3f, 1.0f);
    float exposure = 1.0f;
    if (sky) {
        if (sky->hasVector("topColor")) top = sky->getVector("topColor");
        if (sky->hasVector("horizonColor")) horizon = sky->getVector("horizonColor");
        if (sky->hasVector("groundColor")) ground = sky->getVector("groundColor");
        if (sky->hasFloat("exposure")) exposure = sky->getFloat("exposure");
    }
    const float brightness = luminance(top);
    const float clouds = sky && sky->hasFloat("clouds") ? sky->getFloat("clouds") : (brightness > 0.2f ? 0.35f : 0.0f);
    const float stars = sky && sky->hasFloat("stars") ? sky->getFloat("stars") : (brightness < 0.08f ? 1.0f : 0.0f);

    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    shader_.use();
    shader_.set("inverseViewProjection", inverseViewProjection);
    shader_.set("eye", cameraPosition);
    shader_.set("topColor", Vec3(top));
    shader_.set("horizonColor", Vec3(horizon));
    shader_.set("groundColor", Vec3(ground));
    shader_.set("exposure", exposure);
    shader_.set("clouds", clouds);
    shader_.set("stars", stars);
    shader_.set("time", timeSeconds);
    const bool sun = !lighting.directional.empty();
    shader_.set("hasSun", sun ? 1 : 0);
    if (sun) {
        shader_.set("sunDirection", glm::normalize(lighting.directional.front().towardsLight));
        shader_.set("sunColor", lighting.directional.front().color);
    }
    shader_.set("fogOn", lighting.fogMode != 0 ? 1 : 0);
    shader_.set("skyFogColor", lighting.fogColor);
    triangle_.draw();
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace tl

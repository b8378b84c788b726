// The sky behind everything: a gradient from the sky material, with sun, clouds and stars.
#pragma once

#include "platform/backend/gl/gl_program_cache.hpp"
#include "platform/backend/gl/gl_shader.hpp"
#include "platform/backend/gl/render_target.hpp"
#include "platform/math/math.hpp"

namespace tl {

class Material;
struct SceneLighting;

/// Reads the "Sky" shader's "topColor", "horizonColor", "groundColor" and
/// "exposure" from the material (their defaults when there is none), plus two
/// optional numbers a scene may set on it: "clouds" (0..1 cover) and "stars"
/// (0..1). Unset, a bright sky gets light clouds and a dark one stars. The sun
/// shows where the brightest directional light comes from. With fog on, the
/// horizon fades into the fog colour so distant ground meets the sky.
class SkyRenderer {
public:
    /// The sky's program, for the renderer to build with the others.
    GlProgramSource program();
    /// Fills what the scene's opaque geometry left empty in the bound target (depth
    /// still at the far plane); `inverseViewProjection` maps clip space back to the world.
    void draw(const Material* sky, const SceneLighting& lighting, const Mat4& inverseViewProjection,
              const Vec3& cameraPosition, float timeSeconds);

private:
    GlShader shader_;
    FullscreenTriangle triangle_;
};

}  // namespace tl

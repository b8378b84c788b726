// Draws a frame of the running scene: every camera in depth order with sky, terrain, meshes and
// image effects, then the GUI's draw list on top.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl/gl_mesh_cache.hpp"
#include "platform/backend/gl/gl_program_cache.hpp"
#include "platform/backend/gl/gl_shader.hpp"
#include "platform/backend/gl/gl_skinned_pass.hpp"
#include "platform/backend/gl/gui_renderer.hpp"
#include "platform/backend/gl/image_effect_chain.hpp"
#include "platform/backend/gl/render_target.hpp"
#include "platform/backend/gl/scene_lighting.hpp"
#include "platform/backend/gl/sky_renderer.hpp"
#include "platform/backend/gl/terrain_meshes.hpp"
#include "platform/backend/gl/text_atlas.hpp"
#include "platform/backend/gl/texture_cache.hpp"

namespace tl {

class Camera;
class Engine;

/// Renders into the default framebuffer of the current GL context. Cameras
/// draw one after another into one picture (each clears as it says); a
/// camera's image effects run on the picture as it stands after that camera.
/// Without effects the cameras draw straight into the window's back buffer;
/// with them into offscreen targets that are copied to it at the end.
/// Without any camera the screen shows the plain sky colour under the GUI.
/// Below a scene scale of 1 the cameras draw into a smaller offscreen picture
/// that is stretched over the window before the GUI, which keeps the window's
/// full resolution so its text stays sharp.
/// Terrain is a mesh renderer with a heightfield mesh, or a terrain collider
/// with no mesh of its own (coloured by a mesh renderer's material on the same
/// object when there is one); both get the ground detail texture.
class GlRenderer {
public:
    /// Program binaries are kept in `programCache` (empty: none are kept).
    GlRenderer(Engine& engine, std::filesystem::path assetRoot, std::filesystem::path programCache);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    /// Builds the programs the first frame draws with and swaps in the GPU
    /// night-vision shader; false (with a log line) when GL refuses. The
    /// ground's detail texture comes in as RGBA8 pixels of kGroundTextureSize².
    bool init(std::vector<unsigned char> groundTexture);
    /// Before init: meshes and terrain take their light and fog per vertex instead of per
    /// pixel, for renderers that pay for every pixel's arithmetic. Off by default.
    void setVertexLighting(bool on) { vertexLighting_ = on; }
    void render(int width, int height);

    /// The share of the window's width and height the 3D picture is drawn at
    /// (clamped to 0.1..1); 1, the default, draws it at the window's own size.
    void setSceneScale(float scale);
    float sceneScale() const { return sceneScale_; }

    TextureCache& textures() { return textures_; }

    /// Draw calls of the last frame, for benchmarks.
    int drawCalls() const { return drawCalls_; }

private:
    struct DrawItem {
        const GlMesh* mesh;
        Mat4 model;
        Vec4 color;
        GLuint texture;  // 0: untextured
        float smoothness;
        bool lit;
        bool ground;
        const Material* material;
        float distance;
    };

    /// Draws `camera` into the bound framebuffer, which is `width` × `height`.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float params[4];  // smoothness, lit, ground, textured
    };
    struct Batch {
        const GlMesh* mesh;
        GLuint texture;
        bool mirrored;
        bool ground;
        /// A ground batch's material, whose look sets the ground program's layer colours.
        const Material* material;
        std::vector<Instance> instances;
    };

    /// With `over`, the solid items of the camera drawn next over this one first claim their pixels' depth.
    void drawCamera(Camera& camera, const SceneLighting& lighting, const Camera* over = nullptr);
    void collectDrawItems(const Camera& camera, const Mat4& viewProjection);
    /// `mesh`, or its coarse stand-in where that cannot be told apart from here.
    const MeshRef& farEnough(const MeshRef& mesh, const Mat4& model, const Vec3& eye, float pixelsPerUnit);
    void addItem(const Camera& camera, const Mat4& viewProjection, const GlMesh& mesh, const Mat4& model,
                 const Material* material, bool ground);
    /// With `batch`, items sharing a mesh and texture draw as one instanced call.
    void drawItems(const std::vector<DrawItem>& items, const Mat4& viewProjection, const SceneLighting& lighting,
                   const Vec3& eye, bool batch);
    void clearToSky(const Vec4& color);

    Engine& engine_;
    GlProgramCache programs_;
    TextureCache textures_;
    TextAtlas text_;
    GuiRenderer gui_;
    GlMeshCache meshes_;
    GlSkinnedPass skinned_;
    TerrainMeshes terrains_;
    SkyRenderer sky_;
    ImageEffectChain effects_;
    GlShader meshShader_;
    GlShader groundShader_;
    // The programs' names and sources, kept for as long as the cache may read them.
    std::string meshName_;
    std::string groundName_;
    std::string meshVertex_;
    std::string meshFragment_;
    std::string groundVertex_;
    std::string groundFragment_;
    bool groundTried_ = false;
    GlTexture groundTexture_;
    RenderTarget targets_[2];
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_;
    GLuint instanceBuffer_ = 0;
    std::vector<const GlMesh*> terrainChunks_;
    std::vector<std::vector<ImageEffectChain::Step>> plans_;
    int drawCalls_ = 0;
    int viewportHeight_ = 720;
    float sceneScale_ = 1.0f;
    bool vertexLighting_ = false;
    bool ready_ = false;
};

}  // namespace tl

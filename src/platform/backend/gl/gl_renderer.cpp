// The frame: cameras by depth, sky, lit meshes and terrain with fog, image effects, GUI.
#include "platform/backend/gl/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/gl/detail_level.hpp"
#include "platform/backend/gl/ground_texture.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/ground_look.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/view_override.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

namespace {

// Everything that differs between drawn objects comes per instance, so objects that share
// a mesh draw in one call: a software renderer pays for every call. The ground's extra work
// is built into a program of its own: a software renderer runs both sides of a branch, so
// in one program every tree and animal vertex and pixel would pay for it too.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in mat4 instanceModel;
layout(location = 7) in mat3 instanceNormal;
layout(location = 10) in vec4 instanceColor;
layout(location = 11) in vec4 instanceParams;  // smoothness, lit, ground, textured
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 vUv;
out float patches;
flat out vec4 color;
flat out vec4 params;
#ifdef VERTEX_LIGHTING
// Light and fog once per vertex, for renderers that pay for every pixel's arithmetic.
out vec3 litDiffuse;
out vec3 litSpecular;
out float litFogKeep;
#endif
// The ground's own varyings are written for every mesh too. With the same varyings, a software
// rasterizer builds one triangle set-up for both programs: it compiles one per layout of
// varyings (about 3 ms each on llvmpipe), and the first frame draws with both.
// Patch, trail, shore and rock: the ground's layers, worked out when the terrain was built.
layout(location = 12) in vec4 groundWeights;
out vec4 weights;
out vec2 detailKeepAndSun;
void main() {
    vec4 world = instanceModel * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = instanceNormal * normal;
    vUv = uv;
    color = instanceColor;
    params = instanceParams;
    // Broad light and dark patches for the ground, cheaper per vertex than a second texture read per pixel.
    vec2 p = world.xz * 0.045;
    patches = 0.85 + 0.15 * sin(p.x + 1.7 * sin(p.y * 0.8)) * sin(p.y * 1.3 + 1.1 * sin(p.x * 0.6));
    weights = groundWeights;
    // Fine detail fades out with distance, where it would only shimmer; and how squarely the sun
    // meets the ground, for the shadows' tint.
    detailKeepAndSun.x = clamp(1.25 - length(world.xyz - cameraPosition) * 0.0125, 0.0, 1.0);
    detailKeepAndSun.y = directionalCount > 0 ? max(dot(normalize(worldNormal), directionalTowards[0]), 0.0) : 1.0;
#ifdef VERTEX_LIGHTING
    litDiffuse = vec3(1.0);
    litSpecular = vec3(0.0);
    if (instanceParams.y > 0.5) lightTerms(worldNormal, world.xyz, instanceParams.x, litDiffuse, litSpecular);
    litFogKeep = fogKeep(world.xyz);
#endif
    gl_Position = viewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 vUv;
in float patches;
flat in vec4 color;
flat in vec4 params;
uniform sampler2D mainTexture;
uniform sampler2D groundTexture;
out vec4 fragColor;
#ifdef VERTEX_LIGHTING
in vec3 litDiffuse;
in vec3 litSpecular;
in float litFogKeep;
#endif
in vec4 weights;
in vec2 detailKeepAndSun;
#ifdef GROUND
uniform vec3 groundPatch;
uniform vec3 groundTrail;
uniform vec3 groundShore;
uniform vec3 groundRock;
uniform vec3 groundShadow;
#endif
void main() {
    // Untextured materials skip the read: texture sampling dominates software rendering.
    vec4 albedo = params.w > 0.5 ? color * texture(mainTexture, vUv) : color;
#ifdef GROUND
    // One read of the detail texture serves everything: the grain, the frayed edges and the pebbles.
    vec3 grain = texture(groundTexture, worldPosition.xz / 5.0).rgb;
    float detailKeep = detailKeepAndSun.x;
    vec3 detail = grain * patches * 1.1;
    // The grain frays each layer's edge (and only its edge) near the eye; far off the edges stay calm.
    // The shore's weight falls all the way from the water line; sand covers the band's lower part fully.
    vec4 cover = clamp(weights * vec4(1.0, 1.0, 2.5, 1.0), 0.0, 1.0);
    vec4 edge = cover * (1.0 - cover) * 4.0;
    vec4 w = clamp(cover + edge * ((grain.g - 0.9) * 2.5 * detailKeep), 0.0, 1.0);
    vec3 ground = mix(albedo.rgb, groundPatch, w.x);
    ground = mix(ground, groundTrail, w.y);
    // Sand darkens where the water wets it; the grain's specks show as pebbles close by.
    vec3 sand = groundShore * (1.0 - 0.42 * smoothstep(0.75, 0.95, weights.z));
    sand *= 1.0 - 0.35 * detailKeep * smoothstep(0.97, 1.04, grain.r);
    ground = mix(ground, sand, w.z);
    ground = mix(ground, groundRock, w.w);
    // What the sun does not reach takes the sky's tint: blue shadows on snow.
    albedo.rgb = ground * detail * mix(groundShadow, vec3(1.0), detailKeepAndSun.y);
#endif
#ifdef VERTEX_LIGHTING
    fragColor = vec4(mix(fogColor, albedo.rgb * litDiffuse + litSpecular, litFogKeep), albedo.a);
#else
    vec3 c = params.y > 0.5 ? shade(albedo.rgb, worldNormal, worldPosition, params.x) : albedo.rgb;
    fragColor = vec4(applyFog(c, worldPosition), albedo.a);
#endif
#ifndef GROUND
    // Read, not used: a varying this program ignored would be stripped, and its layout would
    // no longer be the ground's.
    fragColor.a += 1e-30 * (dot(weights, vec4(1.0)) + detailKeepAndSun.x + detailKeepAndSun.y + patches);
#endif
}
)";

// Whether any corner of the box lies inside every clip plane's half space, loosely:
// a box is dropped only when all eight corners are outside the same plane.
bool visible(const Bounds& bounds, const Mat4& modelViewProjection) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                          (i & 4) ? bounds.max.z : bounds.min.z);
        const Vec4 c = modelViewProjection * Vec4(corner, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

/// The ground program's layer colours; ground meshes without weights of their own read none of them.
void setGroundLook(const GlShader& shader, const GroundLook& look) {
    shader.set("groundPatch", rgb(look.patch));
    shader.set("groundTrail", rgb(look.trail));
    shader.set("groundShore", rgb(look.shore));
    shader.set("groundRock", rgb(look.rock));
    shader.set("groundShadow", rgb(look.shadow));
    glVertexAttrib4f(TerrainMeshes::kWeightSlot, 0.0f, 0.0f, 0.0f, 0.0f);
}

constexpr long kTrianglesPerHandOver = 12000;
// The slice of the depth range that a camera drawn over another keeps for itself in that one's pass.
constexpr double kMaskDepth = 1.0 / 4096.0;

}  // namespace

GlRenderer::GlRenderer(Engine& engine, std::filesystem::path assetRoot, std::filesystem::path programCache)
    : engine_(engine),
      programs_(engine.log(), std::move(programCache)),
      textures_(std::move(assetRoot), engine.log()),
      text_(engine.log()),
      gui_(textures_, text_, engine.log()),
      effects_(engine, programs_) {}

GlRenderer::~GlRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (groundTexture_.id) glDeleteTextures(1, &groundTexture_.id);
}

bool GlRenderer::init(std::vector<unsigned char> groundTexture) {
    const std::string lit = vertexLighting_ ? "#define VERTEX_LIGHTING\n" : "";
    // Every mesh's vertices read the sun and the eye for the ground's varyings, lit per vertex or not.
    meshVertex_ = lit + kLightingGlsl + kMeshVertex;
    meshFragment_ = lit + kLightingGlsl + kMeshFragment;
    groundVertex_ = "#define GROUND\n" + meshVertex_;
    groundFragment_ = "#define GROUND\n" + meshFragment_;
    const std::string variant = vertexLighting_ ? "-vertex-lit" : "";
    meshName_ = "mesh" + variant;
    groundName_ = "ground" + variant;
    // Only what the first frame draws with; effect passes build theirs when first used.
    programs_.attach();
    ready_ = programs_.build({gui_.program(), sky_.program(), {&meshShader_, meshName_, meshVertex_, meshFragment_}}) &&
             gui_.init();
    if (!ready_) return false;
    effects_.install();
    const int size = kGroundTextureSize;
    if (groundTexture.size() != static_cast<size_t>(size) * size * 4) groundTexture = makeGroundTexture(size);
    groundTexture_ = TextureCache::upload(groundTexture.data(), size, size, true, true);
    // One mip level at a time: half the texture reads of blending two, and the detail hides the steps.
    glBindTexture(GL_TEXTURE_2D, groundTexture_.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    return true;
}

void GlRenderer::clearToSky(const Vec4& color) {
    glClearColor(color.x, color.y, color.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::setSceneScale(float scale) { sceneScale_ = std::clamp(scale, 0.1f, 1.0f); }

void GlRenderer::render(int width, int height) {
    drawCalls_ = 0;
    if (!ready_ || width <= 0 || height <= 0) return;
    viewportHeight_ = height;
    meshes_.collect();
    skinned_.collect();
    terrains_.collect();
    const RenderSettings::Values& settings = engine_.system<RenderSettings>().current();
    const SceneLighting lighting = gatherLighting(engine_.scene(), settings);
    const std::vector<Camera*> cameras = Camera::inRenderOrder(engine_.scene());

    // Effects are asked first, so a frame without any skips the offscreen copies.
    plans_.clear();
    bool offscreen = false;
    for (Camera* camera : cameras) {
        plans_.push_back(effects_.plan(camera->object()));
        offscreen = offscreen || !plans_.back().empty();
    }
    int sceneWidth = std::max(1, static_cast<int>(std::lround(width * sceneScale_)));
    int sceneHeight = std::max(1, static_cast<int>(std::lround(height * sceneScale_)));
    if (cameras.empty()) {
        sceneWidth = width;
        sceneHeight = height;
    }
    const bool scaled = sceneWidth != width || sceneHeight != height;
    // A smaller picture without effects needs no second buffer.
    const bool effects = offscreen;
    offscreen = offscreen || scaled;
    RenderTarget* current = &targets_[0];
    RenderTarget* spare = &targets_[1];
    if (offscreen && (!current->ensure(sceneWidth, sceneHeight, true) ||
                      (effects && !spare->ensure(sceneWidth, sceneHeight, true)))) {
        engine_.log().once("desktop-render-target", LogLevel::error,
                           "the GL driver refused a " + std::to_string(sceneWidth) + "x" + std::to_string(sceneHeight) +
                               " render target; image effects are skipped and the scene draws at full size");
        offscreen = false;
    }
    const auto bindScene = [&] {
        if (offscreen) {
            current->bind();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
        }
    };

    bindScene();
    if (cameras.empty()) {
        // The plain sky's horizon colour, so an empty scene does not look broken.
        const Material* sky = settings.skyMaterial.get();
        clearToSky(sky && sky->hasVector("horizonColor") ? sky->getVector("horizonColor") : Vec4(0.75f, 0.82f, 0.9f, 1.0f));
    }
    // A free view draws the world once, from the first camera's sky and layers: the rifle's own
    // camera would hang the rifle in mid-air.
    const ViewOverride* view = engine_.findSystem<ViewOverride>();
    const size_t drawn = view && view->pose() ? std::min<size_t>(cameras.size(), 1) : cameras.size();
    for (size_t i = 0; i < drawn; ++i) {
        bindScene();
        // A camera drawn next over this one with only its depth cleared (the rifle in the hands)
        // hides what lies under its solid pieces: those go first into the depth buffer, nearer than
        // anything of this camera, so none of the hidden pixels is shaded twice.
        const Camera* over = i + 1 < cameras.size() && cameras[i + 1]->clear == CameraClear::depthOnly &&
                                     cameras[i]->clear != CameraClear::depthOnly
                                 ? cameras[i + 1]
                                 : nullptr;
        drawCamera(*cameras[i], lighting, over);
        if (offscreen) effects_.apply(plans_[i], current, spare);
    }

    if (offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, current->framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Cleared first, so the copy need not read what was there before.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // A smaller picture is stretched smoothly; one of the window's size is copied pixel for pixel.
        glBlitFramebuffer(0, 0, current->width(), current->height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          scaled ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    gui_.render(engine_.gui().drawList(), width, height);
}

void GlRenderer::drawCamera(Camera& camera, const SceneLighting& lighting, const Camera* over) {
    Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    Vec3 eye = camera.transform().position();
    if (const ViewOverride* view = engine_.findSystem<ViewOverride>(); view && view->pose()) {
        const ViewOverride::Pose& pose = *view->pose();
        const Mat4 toWorld = glm::translate(Mat4(1.0f), pose.eye) * glm::mat4_cast(pose.rotation);
        viewProjection = glm::perspectiveLH_NO(glm::radians(pose.fieldOfView), camera.aspect(), camera.nearClip,
                                               camera.farClip) *
                         glm::inverse(toWorld);
        eye = pose.eye;
    }
    switch (camera.clear) {
        // Clearing colour too lets a tiled software rasterizer skip reading the old picture back.
        case CameraClear::sky: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::depthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::solidColor: clearToSky(toVec4(camera.clearColor)); break;
        case CameraClear::nothing: break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed, so front faces run clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const bool masked = over && camera.clear != CameraClear::nothing;
    if (masked) {
        const Mat4 overViewProjection = over->projectionMatrix() * over->viewMatrix();
        collectDrawItems(*over, overViewProjection);
        if (!opaque_.empty()) {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glSetDepthRange(0.0, kMaskDepth);
            drawItems(opaque_, overViewProjection, lighting, over->transform().position(), true);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glSetDepthRange(kMaskDepth, 1.0);
        }
    }
    collectDrawItems(camera, viewProjection);
    // Near to far, so the depth test rejects hidden terrain before it is shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    drawItems(opaque_, viewProjection, lighting, eye, true);
    drawCalls_ += skinned_.draw(engine_.scene(), camera, viewProjection, lighting, programs_);
    // A software rasterizer starts on what was handed over while the rest of the frame is prepared.
    glFlush();
    // The sky after the opaque geometry: only the pixels it can still be seen through get shaded.
    if (camera.clear == CameraClear::sky) {
        sky_.draw(engine_.system<RenderSettings>().skyMaterial().get(), lighting, glm::inverse(viewProjection), eye,
                  static_cast<float>(engine_.time().time));
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    if (!transparent_.empty()) {
        std::sort(transparent_.begin(), transparent_.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawItems(transparent_, viewProjection, lighting, eye, false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    if (masked) glSetDepthRange(0.0, 1.0);
}

void GlRenderer::collectDrawItems(const Camera& camera, const Mat4& viewProjection) {
    opaque_.clear();
    transparent_.clear();
    const Scene& scene = engine_.scene();
    const auto seen = [&camera](const SceneObject& object) {
        return (camera.cullingMask & (1u << (object.layer() & 31))) != 0;
    };
    const float pixelsPerUnit = pixelsPerUnitAtUnitDistance(
        viewportHeight_, std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad));
    const Vec3 eye = camera.transform().position();
    for (MeshRenderer* renderer : scene.findComponents<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled() || !renderer->mesh || !renderer->material) continue;
        if (!seen(renderer->object())) continue;
        const Mat4 model = renderer->object().transform().localToWorld();
        addItem(camera, viewProjection, meshes_.get(farEnough(renderer->mesh, model, eye, pixelsPerUnit)), model,
                renderer->material.get(), renderer->mesh->name == "heightfield");
    }
    for (TerrainCollider* terrain : scene.findComponents<TerrainCollider>()) {
        if (!terrain->isActiveAndEnabled() || !seen(terrain->object())) continue;
        const MeshRenderer* own = terrain->object().getComponent<MeshRenderer>();
        if (own && own->isActiveAndEnabled() && own->mesh) continue;
        // A zoomed view keeps fine terrain further out, in step with the magnification.
        const float detail = std::tan(30.0f * kDegToRad) / std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad);
        terrainChunks_.clear();
        const Material* material = own ? own->material.get() : nullptr;
        terrains_.select(*terrain, camera.transform().position(), std::max(1.0f, detail), groundLookOf(material),
                         terrainChunks_);
        const Mat4 model = glm::translate(Mat4(1.0f), terrain->transform().position());
        for (const GlMesh* chunk : terrainChunks_) {
            addItem(camera, viewProjection, *chunk, model, material, true);
        }
    }
}

const MeshRef& GlRenderer::farEnough(const MeshRef& mesh, const Mat4& model, const Vec3& eye, float pixelsPerUnit) {
    if (!mesh->coarse) return mesh;
    const Bounds bounds = meshes_.get(mesh).bounds;
    const float distance = glm::length(Vec3(model * Vec4(bounds.center(), 1.0f)) - eye);
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    // Measured from the mesh's nearest possible point, so a large mesh close by keeps its detail.
    const float reach = glm::length(bounds.size()) * 0.5f * scale;
    return standInUnseen(mesh->coarseError, scale, pixelsPerUnit, distance - reach) ? mesh->coarse : mesh;
}

void GlRenderer::addItem(const Camera& camera, const Mat4& viewProjection, const GlMesh& mesh, const Mat4& model,
                         const Material* material, bool ground) {
    if (mesh.indexCount == 0 || !visible(mesh.bounds, viewProjection * model)) return;
    DrawItem item{};
    item.mesh = &mesh;
    item.model = model;
    // A terrain without a material of its own is meadow green.
    item.color = ground ? Vec4(0.38f, 0.52f, 0.26f, 1.0f) : Vec4(1.0f);
    item.texture = 0;
    item.smoothness = ground ? 0.1f : 0.5f;
    item.lit = true;
    if (material) {
        if (material->hasVector("color")) item.color = material->getVector("color");
        if (const TextureRef texture = material->getTexture("mainTexture")) {
            if (const GlTexture* loaded = textures_.prepare(texture->name, 0.0f)) item.texture = loaded->id;
        }
        if (material->hasFloat("smoothness")) item.smoothness = material->getFloat("smoothness");
        item.lit = !(material->shader() && material->shader()->name == "Unlit");
    }
    item.ground = ground;
    item.material = material;
    item.distance = glm::length(Vec3(model * Vec4(mesh.bounds.center(), 1.0f)) - camera.transform().position());
    (item.color.w < 0.999f ? transparent_ : opaque_).push_back(item);
}

void GlRenderer::drawItems(const std::vector<DrawItem>& items, const Mat4& viewProjection,
                           const SceneLighting& lighting, const Vec3& eye, bool batch) {
    if (items.empty()) return;
    // Batches keep the order of their nearest item; one batch per item when order matters.
    batches_.clear();
    instances_.clear();
    std::vector<size_t> order;
    for (const DrawItem& item : items) {
        const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
        size_t index = batches_.size();
        if (batch) {
            for (size_t b = 0; b < batches_.size(); ++b) {
                const Batch& existing = batches_[b];
                if (existing.mesh == item.mesh && existing.texture == item.texture && existing.mirrored == mirrored &&
                    existing.ground == item.ground && (!item.ground || existing.material == item.material)) {
                    index = b;
                    break;
                }
            }
        }
        if (index == batches_.size()) {
            batches_.push_back({item.mesh, item.texture, mirrored, item.ground, item.ground ? item.material : nullptr, {}});
        }
        Instance instance{};
        std::copy(&item.model[0][0], &item.model[0][0] + 16, instance.model);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        std::copy(&normalMatrix[0][0], &normalMatrix[0][0] + 9, instance.normal);
        instance.color[0] = item.color.x;
        instance.color[1] = item.color.y;
        instance.color[2] = item.color.z;
        instance.color[3] = item.color.w;
        instance.params[0] = item.smoothness;
        instance.params[1] = item.lit ? 1.0f : 0.0f;
        instance.params[2] = item.ground ? 1.0f : 0.0f;
        instance.params[3] = item.texture != 0 ? 1.0f : 0.0f;
        batches_[index].instances.push_back(instance);
    }
    for (const Batch& b : batches_) instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
    if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, groundTexture_.id);
    glActiveTexture(GL_TEXTURE0);
    // An untextured batch never reads its picture, but a software driver builds its shader for the
    // texture bound there all the same: left as the GUI's last picture, every new one it leaves
    // there (a button, the scope) costs the scene's programs another compiled copy. The white
    // texture keeps that binding the same in every frame.
    GLuint boundTexture = textures_.white().id;
    glBindTexture(GL_TEXTURE_2D, boundTexture);
    // Each program gets this pass's uniforms the first time a batch needs it.
    const GlShader* used = nullptr;
    bool prepared[2] = {false, false};
    bool groundLookSet = false;
    const Material* groundLookFrom = nullptr;
    size_t first = 0;
    long handedOver = 0;
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (const Batch& b : batches_) {
        if (b.ground && !groundTried_) {
            // Built when first drawn, like the effect passes: a menu without ground never waits for it.
            groundTried_ = true;
            programs_.build({{&groundShader_, groundName_, groundVertex_, groundFragment_}});
        }
        const GlShader& shader = b.ground && groundShader_.valid() ? groundShader_ : meshShader_;
        if (&shader != used) {
            shader.use();
            used = &shader;
            if (!prepared[&shader == &groundShader_ ? 1 : 0]) {
                prepared[&shader == &groundShader_ ? 1 : 0] = true;
                shader.set("viewProjection", viewProjection);
                shader.set("mainTexture", 0);
                shader.set("groundTexture", 1);
                applyLighting(shader, lighting, eye);
            }
        }
        if (&shader == &groundShader_ && (!groundLookSet || b.material != groundLookFrom)) {
            groundLookSet = true;
            groundLookFrom = b.material;
            setGroundLook(shader, groundLookOf(b.material));
        }
        if (const GLuint texture = b.texture != 0 ? b.texture : textures_.white().id; texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        // A mirrored object flips its winding; keep its outside facing out.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(b.mesh->vao);
        const auto at = [&](size_t floats) {
            return reinterpret_cast<void*>(first * sizeof(Instance) + floats * sizeof(float));
        };
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) / sizeof(float) + column * 4));
        }
        for (GLuint column = 0; column < 3; ++column) {
            glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) / sizeof(float) + column * 3));
        }
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color) / sizeof(float)));
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, params) / sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, b.mesh->indexType, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        first += b.instances.size();
        ++drawCalls_;
        // A software rasterizer bins what it is handed and shades it on its own threads once flushed:
        // handing over every few thousand triangles keeps those threads busy while we go on.
        if (batch) {
            handedOver += static_cast<long>(b.mesh->indexCount / 3) * static_cast<long>(b.instances.size());
            if (handedOver >= kTrianglesPerHandOver) {
                glFlush();
                handedOver = 0;
            }
        }
    }
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

}  // namespace tl

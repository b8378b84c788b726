// Skinned meshes: interleaved upload with joints and weights, lazy meshing, culling and one draw per creature.
#include "platform/backend/gl/gl_skinned_pass.hpp"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/scene_lighting.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// Draws a scene's skinned creatures, posing the vertices on the GPU from a bone matrix array. A
// draw first makes the meshes not yet made and, once, the shader program, then walks the renderers
// again: each one that passes the layer and frustum tests gets its mesh from the cache, its own
// bones and material values, and one call over the near or the far triangles. The cache is keyed
// by source address and holds its sources weakly, so collect() can release entries whose source is
// gone. Drawing, collecting and destruction all need the GL context current.
constexpr const char* kSkinnedVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in uvec4 joints;
layout(location = 4) in vec4 weights;
uniform mat4 viewProjection;
uniform mat4 bones[32];
uniform vec4 tint;
out vec3 worldPosition;
out vec3 worldNormal;
out vec3 albedo;
void main() {
    mat4 skin = bones[joints.x] * weights.x + bones[joints.y] * weights.y + bones[joints.z] * weights.z +
                bones[joints.w] * weights.w;
    vec4 world = skin * vec4(position, 1.0);
    worldPosition = world.xyz;
    // Bones turn and move but do not stretch, so the skin matrix carries normals as it is.
    worldNormal = mat3(skin) * normal;
    albedo = color.rgb * tint.rgb;
    gl_Position = viewProjection * world;
}
)";

// shade() and applyFog() come from kLightingGlsl, which draw() puts in front of this text; the
// inputs must match the vertex stage's outputs by name and type.
constexpr const char* kSkinnedFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec3 albedo;
uniform float smoothness;
out vec4 fragColor;
void main() {
    fragColor = vec4(applyFog(shade(albedo, worldNormal, worldPosition, smoothness), worldPosition), 1.0);
}
)";

// A pose can reach past the rest pose's box (a stag falling on its side), so the test is loose:
// a cube about the box's middle as wide as its longest side, and half again.
bool visible(const Bounds& rest, const Mat4& modelViewProjection) {
    // Half the longest side times 1.5 is 0.75 of it: a rest box of 2 × 1 × 1 gives a half width of
    // 1.5, so a cube 3 wide.
    const float half = std::max(rest.size().x, std::max(rest.size().y, rest.size().z)) * 0.75f;
    const Vec3 lo = rest.center() - Vec3(half), hi = rest.center() + Vec3(half);
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vec4 c = modelViewProjection * Vec4(corner, 1.0f);
        // Comparing with w instead of dividing by it keeps the test right for corners behind the
        // camera, where w is negative.
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    // Only a cube with all eight corners beyond the same plane is culled. One that straddles a
    // plane, or surrounds the view, stays; a few unseen ones near the frustum's corners may stay
    // too.
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

}  // namespace

GlSkinnedPass::~GlSkinnedPass() {
    for (auto& [key, entry] : entries_) GlMeshCache::release(entry.mesh);
}

void GlSkinnedPass::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            GlMeshCache::release(it->second.mesh);
            // erase() hands back the next entry, so the iterator advances by itself only in the
            // other branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Called for its effect, not its result: get() makes the mesh here, before any GL state for the
// draw is set.
void GlSkinnedPass::meshAll(const std::vector<SkinnedMeshRef>& sources) {
    // One after the other on this thread: side by side on workers was a third quicker, but each
    // worker's allocator kept its own few megabytes, and a level's first frame waits on its start
    // panel anyway.
    for (const SkinnedMeshRef& source : sources) source->get();
}

const GlSkinnedPass::Entry& GlSkinnedPass::upload(const SkinnedMeshRef& source) {
    auto it = entries_.find(source.get());
    // A new source can be allocated at the address of a freed one, so finding the key is not
    // enough. An expired owner locks to null, which also differs from `source`, and the stale mesh
    // is released before the new upload.
    if (it != entries_.end() && it->second.owner.lock() != source) {
        GlMeshCache::release(it->second.mesh);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it != entries_.end()) return it->second;

    const SkinnedMesh& made = source->get();
    const Mesh& surface = made.surface;
    GlMesh out;
    out.bounds = surface.bounds();
    // position 3, normal 3, colour 4 bytes, joints 4 bytes, weights 4: 12 words a vertex.
    struct Vertex {
        float position[3];
        float normal[3];
        std::uint8_t color[4];
        std::uint8_t joints[4];
        float weights[4];
    };
    std::vector<Vertex> data(surface.vertices.size());
    for (size_t i = 0; i < data.size(); ++i) {
        Vertex& v = data[i];
        const Vec3& p = surface.vertices[i];
        const Vec3 n = i < surface.normals.size() ? surface.normals[i] : axis::up;
        const Vec4 c = i < made.colors.size() ? made.colors[i] : Vec4(1.0f);
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        for (int k = 0; k < 4; ++k) {
            // Adding a half rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
            v.color[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            v.joints[k] = i < made.joints.size() ? made.joints[i][static_cast<size_t>(k)] : 0;
            v.weights[k] = i < made.weights.size() ? made.weights[i][k] : (k == 0 ? 1.0f : 0.0f);
        }
    }
    glGenVertexArrays(1, &out.vao);
    glBindVertexArray(out.vao);
    glGenBuffers(1, &out.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vertex)), data.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    // Normalized, so bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    // The integer variant is needed because the shader declares `joints` as uvec4 and indexes with
    // it; the plain call would feed it converted floats.
    glVertexAttribIPointer(3, 4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offsetof(Vertex, joints)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, weights)));
    glGenBuffers(1, &out.indexBuffer);
    // The vertex array object records this binding, so it must still be bound here, and is unbound
    // only after the upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
    bool indicesValid = true;
    // One index out of range in either list drops both. The mesh is then cached with no indices,
    // and draw() skips it without trying the upload again.
    for (std::uint32_t index : surface.indices) indicesValid = indicesValid && index < surface.vertices.size();
    for (std::uint32_t index : made.farIndices) indicesValid = indicesValid && index < surface.vertices.size();
    std::vector<std::uint32_t> indices;
    GLsizei farCount = 0;
    if (indicesValid) {
        // Leftover indices that make no whole triangle are cut off: 8 indices keep 6. This also
        // keeps the far list starting on a triangle.
        indices.assign(surface.indices.begin(), surface.indices.end() - static_cast<long>(surface.indices.size() % 3));
        const size_t far = made.farIndices.size() - made.farIndices.size() % 3;
        indices.insert(indices.end(), made.farIndices.begin(), made.farIndices.begin() + static_cast<long>(far));
        farCount = static_cast<GLsizei>(far);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    out.indexType = GL_UNSIGNED_INT;
    // Counts the near triangles alone, which makes it the offset of the far ones too: 300 near and
    // 90 far indices give 300 here.
    out.indexCount = static_cast<GLsizei>(indices.size()) - farCount;
    glBindVertexArray(0);
    // References into an unordered_map survive a rehash, so the caller may hold this one until its
    // entry is erased.
    return entries_.emplace(source.get(), Entry{source, out, farCount}).first->second;
}

int GlSkinnedPass::draw(const Scene& scene, const Camera& camera, const Mat4& viewProjection,
                        const SceneLighting& lighting, GlProgramCache& programs) {
    const std::vector<SkinnedMeshRenderer*> renderers = scene.findComponents<SkinnedMeshRenderer>();
    if (renderers.empty()) return 0;
    const auto seen = [&camera](const SceneObject& object) {
        // The mask keeps the shift within 0..31; layer 33 would test bit 1.
        return (camera.cullingMask & (1u << (object.layer() & 31))) != 0;
    };
    unmade_.clear();
    for (const SkinnedMeshRenderer* renderer : renderers) {
        if (!renderer->isActiveAndEnabled() || !renderer->mesh || !renderer->material) continue;
        // Several creatures can share one mesh, so each unmade source is listed once. The camera's
        // layers are not asked here, so kinds it does not see are made as well.
        if (!renderer->mesh->made() && std::find(unmade_.begin(), unmade_.end(), renderer->mesh) == unmade_.end()) {
            unmade_.push_back(renderer->mesh);
        }
    }
    meshAll(unmade_);
    if (!tried_) {
        // Set before the build, so a program that fails is not built again each frame; later draws
        // return 0 below.
        tried_ = true;
        // The sources are members so that they outlive this call, as the program cache may still
        // read them.
        vertex_ = kSkinnedVertex;
        fragment_ = std::string(kLightingGlsl) + kSkinnedFragment;
        programs.build({{&shader_, "skinned", vertex_, fragment_}});
    }
    if (!shader_.valid()) return 0;

    shader_.use();
    shader_.set("viewProjection", viewProjection);
    applyLighting(shader_, lighting, camera.transform().position());
    const GLint bonesAt = shader_.uniform("bones");
    const GLint tintAt = shader_.uniform("tint");
    const GLint smoothnessAt = shader_.uniform("smoothness");
    GLint viewport[4] = {0, 0, 0, 0};
    // The viewport's height decides which triangles are drawn, so the caller must have set it for
    // the current target.
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Pixels across per unit of size over distance, at this camera's zoom.
    const float pixelsPerSlope =
        static_cast<float>(viewport[3]) * 0.5f / std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad);
    const Vec3 eye = camera.transform().position();
    int calls = 0;
    for (const SkinnedMeshRenderer* renderer : renderers) {
        if (!renderer->isActiveAndEnabled() || !renderer->mesh || !renderer->material) continue;
        if (!seen(renderer->object())) continue;
        const Entry& entry = upload(renderer->mesh);
        const GlMesh& mesh = entry.mesh;
        if (mesh.indexCount == 0) continue;
        // Used for culling and distance only; the vertices reach world space through the bone
        // matrices alone.
        const Mat4 model = renderer->transform().localToWorld();
        if (!visible(mesh.bounds, viewProjection * model)) continue;
        const SkinnedMesh& made = renderer->mesh->get();
        renderer->boneWorlds(made, worlds_);
        skinMatrices(made, worlds_, matrices_);
        // The shader's array has 32 slots, so kMaxJoints must not grow past that without it.
        const auto bones = static_cast<GLsizei>(std::min<size_t>(matrices_.size(), SkinnedMesh::kMaxJoints));
        if (bones > 0) glUniformMatrix4fv(bonesAt, bones, GL_FALSE, &matrices_[0][0][0]);
        const Material& material = *renderer->material;
        const Vec4 tint = material.hasVector("color") ? material.getVector("color") : Vec4(1.0f);
        glUniform4f(tintAt, tint.x, tint.y, tint.z, tint.w);
        glUniform1f(smoothnessAt, material.hasFloat("smoothness") ? material.getFloat("smoothness") : 0.2f);
        // Below this height on screen the near triangles would be a pixel or two each.
        constexpr float kFarPixels = 50.0f;
        const float size = glm::length(mesh.bounds.size()) * 0.5f;
        // The floor keeps the division below finite when the camera sits at the creature's centre.
        const float distance = std::max(glm::length(Vec3(model * Vec4(mesh.bounds.center(), 1.0f)) - eye), 1e-3f);
        // With a viewport 720 high and a 60° field of view, pixelsPerSlope is 360 / tan 30°, about
        // 624. A size of 1 is then about 62 pixels at distance 10, drawn near, and 48 at distance
        // 13, drawn far.
        const bool far = entry.farCount > 0 && size / distance * pixelsPerSlope < kFarPixels;
        glBindVertexArray(mesh.vao);
        if (far) {
            // The far triangles follow the near ones in the same buffer and the offset is in
            // bytes: after 300 near indices they start at 1200.
            glDrawElements(GL_TRIANGLES, entry.farCount, mesh.indexType,
                           reinterpret_cast<void*>(static_cast<size_t>(mesh.indexCount) * sizeof(std::uint32_t)));
        } else {
            glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
        }
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace tl

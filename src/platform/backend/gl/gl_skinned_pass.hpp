// The creatures' pass: each skinned mesh uploaded once per kind, posed per creature by its bones on the GPU.
#pragma once

#include "platform/backend/gl/gl_api.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/gl_mesh_cache.hpp"
#include "platform/backend/gl/gl_program_cache.hpp"
#include "platform/backend/gl/gl_shader.hpp"
#include "platform/render/skinned_mesh.hpp"

namespace tl {

class Camera;
class Scene;
struct SceneLighting;

/// Beside the static meshes: one draw per creature (bones differ per creature), the vertices
/// skinned in the vertex shader from a uniform array of bone matrices; an animal a few dozen
/// pixels tall draws its coarser triangles. Kinds not yet meshed are meshed on first sight.
class GlSkinnedPass {
public:
    GlSkinnedPass() = default;
    GlSkinnedPass(const GlSkinnedPass&) = delete;
    GlSkinnedPass& operator=(const GlSkinnedPass&) = delete;
    ~GlSkinnedPass();

    /// Draws every active skinned renderer `camera` sees; the program is built on the first
    /// draw, so a scene without creatures never waits for it. Returns the draw calls made.
    int draw(const Scene& scene, const Camera& camera, const Mat4& viewProjection, const SceneLighting& lighting,
             GlProgramCache& programs);
    /// Frees the GPU copies of meshes nobody holds any more.
    void collect();

private:
    struct Entry {
        std::weak_ptr<const SkinnedMeshSource> owner;
        GlMesh mesh;  // near triangles first, then the far ones
        GLsizei farCount = 0;
    };
    const Entry& upload(const SkinnedMeshRef& source);
    static void meshAll(const std::vector<SkinnedMeshRef>& sources);

    std::unordered_map<const SkinnedMeshSource*, Entry> entries_;
    GlShader shader_;
    std::string vertex_, fragment_;
    bool tried_ = false;
    std::vector<Mat4> worlds_, matrices_;
    std::vector<SkinnedMeshRef> unmade_;
};

}  // namespace tl

// Small building blocks the scene builders share: coloured materials, meshes, child objects and boxes.
#include "scenes/scene_pieces.hpp"

#include <memory>

#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

// Makes the coloured, meshed objects that scenes are put together from. `box` combines the other
// helpers' work, giving its material the object's own name, while `child` makes a bare object that
// callers dress with addMesh. Each `colored` call creates a new material, even for a name used
// before, and needs the ShaderLibrary service in the scene's context.
MaterialRef colored(Scene& scene, const std::string& name, const Color& color) {
    auto material = std::make_shared<Material>(scene.context().service<ShaderLibrary>().find("Standard"), name);
    material->setColor("color", color);
    return material;
}

void addMesh(SceneObject& object, Mesh mesh, MaterialRef material) {
    auto& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = std::make_shared<const Mesh>(std::move(mesh));
    renderer.material = std::move(material);
}

SceneObject& child(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& localPosition) {
    SceneObject& made = scene.createObject(name, &parent.transform());
    made.transform().setLocalPosition(localPosition);
    // Copied once: changing the parent's layer later does not reach this child.
    made.setLayer(parent.layer());
    return made;
}

SceneObject& box(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size, const Color& color,
                 bool collider) {
    SceneObject& made = scene.createObject(name);
    made.transform().setPosition(position);
    // The size goes into the mesh and not the transform's scale, so children of a box are not
    // stretched by it.
    addMesh(made, makeBoxMesh(size), colored(scene, name, color));
    if (collider) made.addComponent<BoxCollider>().size = size;
    return made;
}

}  // namespace tl

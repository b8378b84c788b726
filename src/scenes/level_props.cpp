// Props built from a few shared shapes, placed on the terrain.
#include "scenes/level_props.hpp"

#include <cmath>
#include <memory>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/random/random.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/bullet_layers.hpp"
#include "scenes/hunt_ground.hpp"
#include "scenes/scene_pieces.hpp"

namespace tl {

namespace {

MeshRef share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

void draw(SceneObject& object, const MeshRef& mesh, const MaterialRef& material) {
    auto& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
}

SceneObject& rooted(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z,
                    SceneObject* parent) {
    SceneObject& made = scene.createObject(name, parent ? &parent->transform() : nullptr);
    made.transform().setPosition(groundPoint(ground.backdrop, x, z));
    return made;
}

// Leaves: seen by rays, passed by rounds, touched by nothing, so an animal behind a crown can be shot.
void addFoliage(Scene& scene, SceneObject& tree, const Vec3& at, float radius, float height) {
    SceneObject& foliage = child(scene, tree, "Foliage", at);
    foliage.setLayer(kFoliageLayer);
    auto& leaves = foliage.addComponent<CapsuleCollider>();
    leaves.radius = radius;
    leaves.height = std::max(height, radius * 2.0f);
    leaves.stopsBullets = false;
}

}  // namespace

PropKit makePropKit(Scene& scene, bool snowy) {
    setRoundLayers(scene.context().service<PhysicsSystem>());
    PropKit kit;
    kit.snowy = snowy;
    kit.trunk = share(makeCapsuleMesh(0.5f, 2.0f, 8, 2));
    kit.crown = share(makeSphereMesh(1.0f, 12, 8));
    kit.tier = share(makeSphereMesh(1.0f, 10, 6));
    kit.rock = share(makeSphereMesh(1.0f, 8, 6));
    kit.bark = colored(scene, "Bark", {0.33f, 0.24f, 0.16f, 1.0f});
    kit.leaves = colored(scene, "Leaves", {0.27f, 0.45f, 0.18f, 1.0f});
    kit.needles = colored(scene, "Needles", {0.12f, 0.3f, 0.16f, 1.0f});
    kit.snowyNeedles = colored(scene, "SnowyNeedles", {0.55f, 0.65f, 0.62f, 1.0f});
    kit.stone = colored(scene, "Stone", {0.45f, 0.44f, 0.42f, 1.0f});
    return kit;
}

SceneObject& placeTree(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name,
                       TreeKind kind, float x, float z, float height, SceneObject* parent) {
    SceneObject& tree = rooted(scene, ground, name, x, z, parent);
    const float trunkHeight = kind == TreeKind::conifer ? height * 0.35f : height * 0.5f;
    const float trunkRadius = std::max(0.15f, height * 0.03f);

    SceneObject& trunk = child(scene, tree, "Trunk", {0.0f, trunkHeight * 0.5f, 0.0f});
    trunk.transform().setLocalScale({trunkRadius * 2.0f, trunkHeight * 0.5f, trunkRadius * 2.0f});
    draw(trunk, kit.trunk, kit.bark);
    auto& collider = tree.addComponent<CapsuleCollider>();
    collider.radius = trunkRadius;
    collider.height = trunkHeight;
    collider.center = {0.0f, trunkHeight * 0.5f, 0.0f};

    if (kind == TreeKind::broadleaf) {
        const float r = height * 0.3f;
        SceneObject& crown = child(scene, tree, "Crown", {0.0f, trunkHeight + r * 0.7f, 0.0f});
        crown.transform().setLocalScale({r, r * 0.85f, r});
        draw(crown, kit.crown, kit.leaves);
        addFoliage(scene, tree, crown.transform().localPosition(), r, r * 1.7f);
        return tree;
    }
    // Flattened tiers that narrow towards the top read as a conifer.
    const int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(tiers);
        const float r = height * 0.22f * (1.0f - t * 0.7f);
        const float y = trunkHeight * 0.8f + (height - trunkHeight) * t;
        SceneObject& tier = child(scene, tree, "Tier" + std::to_string(i + 1), {0.0f, y, 0.0f});
        tier.transform().setLocalScale({r, height * 0.12f, r});
        draw(tier, kit.tier, kit.snowy ? kit.snowyNeedles : kit.needles);
    }
    const float bottom = trunkHeight * 0.8f - height * 0.12f;
    const float top = trunkHeight * 0.8f + (height - trunkHeight) * 0.75f + height * 0.12f;
    addFoliage(scene, tree, {0.0f, (bottom + top) * 0.5f, 0.0f}, height * 0.22f, top - bottom);
    return tree;
}

SceneObject& placeRock(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name, float x,
                       float z, float size, SceneObject* parent) {
    SceneObject& rock = rooted(scene, ground, name, x, z, parent);
    rock.transform().setLocalScale({size, size * 0.6f, size * 0.85f});
    draw(rock, kit.rock, kit.stone);
    rock.addComponent<SphereCollider>().radius = 1.0f;
    return rock;
}

SceneObject& scatterWood(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name,
                         uint64_t seed, int count, float innerRadius, float outerRadius, float conifers) {
    SceneObject& wood = scene.createObject(name);
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const float angle = random.range(0.0f, 2.0f * kPi);
        // Even over the ring's area, not crowded at its inner edge.
        const float r = std::sqrt(random.range(innerRadius * innerRadius, outerRadius * outerRadius));
        const float x = std::cos(angle) * r;
        const float z = std::sin(angle) * r;
        const std::string id = name + "_" + std::to_string(i + 1);
        if (random.value() < 0.12f) {
            placeRock(scene, kit, ground, id, x, z, random.range(0.8f, 2.2f), &wood);
        } else {
            const TreeKind kind = random.value() < conifers ? TreeKind::conifer : TreeKind::broadleaf;
            placeTree(scene, kit, ground, id, kind, x, z, random.range(7.0f, 15.0f), &wood);
        }
    }
    return wood;
}

SceneObject& placeLake(Scene& scene, const std::string& name, float x, float z, float radius, float level) {
    SceneObject& lake = scene.createObject(name);
    lake.transform().setPosition({x, level, z});
    addMesh(lake, makePlaneMesh(radius * 2.0f, radius * 2.0f, 8), colored(scene, name, {0.18f, 0.34f, 0.45f, 0.85f}));
    return lake;
}

SceneObject& placeHuntersStand(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z) {
    SceneObject& stand = rooted(scene, ground, name, x, z, nullptr);
    const Color wood{0.45f, 0.33f, 0.2f, 1.0f};
    const MaterialRef material = colored(scene, name, wood);
    for (int corner = 0; corner < 4; ++corner) {
        const float sx = (corner & 1) ? 1.1f : -1.1f;
        const float sz = (corner & 2) ? 1.1f : -1.1f;
        SceneObject& leg = child(scene, stand, "Leg" + std::to_string(corner + 1), {sx, 1.0f, sz});
        addMesh(leg, makeBoxMesh({0.15f, 2.0f, 0.15f}), material);
        leg.addComponent<BoxCollider>().size = {0.15f, 2.0f, 0.15f};
    }
    // Timber: a round that meets the stand ends in it.
    SceneObject& floor = child(scene, stand, "Floor", {0.0f, 2.0f, 0.0f});
    addMesh(floor, makeBoxMesh({2.5f, 0.12f, 2.5f}), material);
    floor.addComponent<BoxCollider>().size = {2.5f, 0.12f, 2.5f};
    SceneObject& rail = child(scene, stand, "Rail", {0.0f, 2.9f, 1.2f});
    addMesh(rail, makeBoxMesh({2.5f, 0.08f, 0.08f}), material);
    rail.addComponent<BoxCollider>().size = {2.5f, 0.08f, 0.08f};
    return stand;
}

}  // namespace tl

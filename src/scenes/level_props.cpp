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
#include "assets/tree_grammar.hpp"
#include "rig/bullet_layers.hpp"
#include "scenes/hunt_ground.hpp"
#include "scenes/scene_pieces.hpp"

namespace tl {

namespace {

void draw(SceneObject& object, const MeshRef& mesh, const MaterialRef& material) {
    auto& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
}

// The position is set after parenting and in world space, so `x` and `z` mean the same place with
// or without a parent.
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
    // A capsule cannot be shorter than its two round ends. Broadleaf crowns ask for 1.7 radii, so
    // they always end up as a sphere of two.
    leaves.height = std::max(height, radius * 2.0f);
    leaves.stopsBullets = false;
}

}  // namespace

PropKit makePropKit(Scene& scene, bool snowy) {
    // This changes the scene's physics service, so making a kit has an effect beyond the kit it
    // returns.
    setRoundLayers(scene.context().service<PhysicsSystem>());
    PropKit kit;
    kit.snowy = snowy;
    for (int i = 0; i < PropKit::kVariants; ++i) {
        // Fixed seeds (101, 138, 175 and so on) that don't depend on the level's seed, so each
        // scene grows the same set of shapes and only their placing differs.
        const auto seed = static_cast<std::uint32_t>(101 + 37 * i);
        const TreeMeshes conifer = growTree(TreeShape::conifer, seed);
        const TreeMeshes broadleaf = growTree(TreeShape::broadleaf, seed);
        kit.coniferWood[i] = conifer.wood;
        kit.coniferNeedles[i] = conifer.foliage;
        kit.broadleafWood[i] = broadleaf.wood;
        kit.broadleafLeaves[i] = broadleaf.foliage;
        kit.rocks[i] = makeRockMesh(seed);
    }
    kit.tuft = makeGrassTuftMesh();
    kit.bark = colored(scene, "Bark", {0.33f, 0.24f, 0.16f, 1.0f});
    kit.leaves = colored(scene, "Leaves", {0.27f, 0.45f, 0.18f, 1.0f});
    kit.needles = colored(scene, "Needles", {0.12f, 0.3f, 0.16f, 1.0f});
    kit.snowyNeedles = colored(scene, "SnowyNeedles", {0.55f, 0.65f, 0.62f, 1.0f});
    kit.stone = colored(scene, "Stone", {0.45f, 0.44f, 0.42f, 1.0f});
    // A starting colour only: `placeLevelGround` replaces this material with one tinted from its
    // land before it scatters any grass.
    kit.grass = colored(scene, "Grass", snowy ? Color{0.62f, 0.6f, 0.5f, 1.0f} : Color{0.36f, 0.5f, 0.2f, 1.0f});
    return kit;
}

namespace {

// Which grown variant stands at (x, z): from the place, so the shared random sequence stays as it was.
int variantAt(float x, float z) {
    // Unsigned, so the mixing wraps instead of overflowing.
    const auto cell = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(v))); };
    // The place is cut into cells of about a third of a unit, and each cell hashes to one variant,
    // so the same spot gives the same shape on every run. Going through a signed integer first
    // keeps negative coordinates defined; a negative float cast straight to unsigned would not be.
    // The unsigned remainder is always a valid index into the kit's arrays.
    const std::uint32_t h = cell(x * 3.1f) * 73856093u ^ cell(z * 2.7f) * 19349663u;
    return static_cast<int>(h % PropKit::kVariants);
}

}  // namespace

// The root object stays unscaled and carries the trunk's collider, with the soft crown collider as
// its child, so their sizes are in plain world units as long as `parent` is unscaled too. The
// drawn tree hangs below it as a separate child scaled to `height`.
SceneObject& placeTree(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name,
                       TreeKind kind, float x, float z, float height, SceneObject* parent) {
    SceneObject& tree = rooted(scene, ground, name, x, z, parent);
    const float trunkHeight = kind == TreeKind::conifer ? height * 0.35f : height * 0.5f;
    // The floor of 0.15 only matters for trees under 5 units tall; the wood's trees of 7 to 15
    // units get 0.21 to 0.45.
    const float trunkRadius = std::max(0.15f, height * 0.03f);
    auto& collider = tree.addComponent<CapsuleCollider>();
    collider.radius = trunkRadius;
    collider.height = trunkHeight;
    // Raised by half its height, so the capsule starts at the ground instead of being half buried.
    collider.center = {0.0f, trunkHeight * 0.5f, 0.0f};

    // The grown tree is one unit tall; its look is scaled, never the collider's object.
    const int variant = variantAt(x, z);
    // Taken from the variant and the place, not from a random draw: variant 1 at (13, -12) turns
    // 97 + 1 = 98 degrees. The absolute value keeps the remainder from going negative.
    const float turn = static_cast<float>((variant * 97 + static_cast<int>(std::abs(x + z))) % 360);
    SceneObject& look = child(scene, tree, "Wood", Vec3(0.0f));
    look.transform().setLocalScale(Vec3(height));
    look.transform().setLocalRotation(euler(0.0f, turn, 0.0f));
    // The crown is a child of the scaled and turned wood, so it inherits both and stays fitted to
    // its branches.
    SceneObject& crown = child(scene, look, "Foliage", Vec3(0.0f));
    if (kind == TreeKind::broadleaf) {
        draw(look, kit.broadleafWood[variant], kit.bark);
        draw(crown, kit.broadleafLeaves[variant], kit.leaves);
        // Leaves let a round through: a soft collider where the crown stands.
        const float r = height * 0.3f;
        // For a tree 10 units tall the trunk is 5 and the radius 3, which puts the centre at 7.1
        // and the crown between 4.1 and 10.1.
        addFoliage(scene, tree, {0.0f, trunkHeight + r * 0.7f, 0.0f}, r, r * 1.7f);
        return tree;
    } else {
        draw(look, kit.coniferWood[variant], kit.bark);
        draw(crown, kit.coniferNeedles[variant], kit.snowy ? kit.snowyNeedles : kit.needles);
    }
    // The needles start below the top of the trunk's collider, so the two overlap. At 10 units
    // tall the trunk is 3.5, the bottom 1.6 and the top 8.875, giving a capsule 7.275 long centred
    // at about 5.24.
    const float bottom = trunkHeight * 0.8f - height * 0.12f;
    const float top = trunkHeight * 0.8f + (height - trunkHeight) * 0.75f + height * 0.12f;
    addFoliage(scene, tree, {0.0f, (bottom + top) * 0.5f, 0.0f}, height * 0.22f, top - bottom);
    return tree;
}

SceneObject& placeRock(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name, float x,
                       float z, float size, SceneObject* parent) {
    SceneObject& rock = rooted(scene, ground, name, x, z, parent);
    // The origin lies on the ground, so the lower half of the rock is sunk into it.
    rock.transform().setLocalScale({size, size * 0.6f, size * 0.85f});
    rock.addComponent<SphereCollider>().radius = 1.0f;
    // The look is squashed by its own mesh, so it sits inside the same sphere the collider is.
    SceneObject& look = child(scene, rock, "Stone", Vec3(0.0f));
    // Undoes the parent's uneven scale: 0.6 times 1 / 0.6 is 1, so the mesh is drawn at `size` on
    // every axis. Change these factors together with the ones above.
    look.transform().setLocalScale({1.0f, 1.0f / 0.6f, 1.0f / 0.85f});
    draw(look, kit.rocks[variantAt(x, z)], kit.stone);
    return rock;
}

// The ring is centred on the world's origin, not on the player. Every draw comes from one
// generator in a fixed order, so adding, dropping or moving a draw rearranges all pieces after it.
// Nothing checks spacing, so pieces may overlap. Drawing the squared radius spreads them evenly:
// between 150 and 240 the middle draw is 40050, a radius of about 200.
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
        // Rocks are rolled first, so `conifers` is a share of the remaining 88 percent: 260 pieces
        // at 0.65 give about 149 conifers on average.
        if (random.value() < 0.12f) {
            placeRock(scene, kit, ground, id, x, z, random.range(0.8f, 2.2f), &wood);
        } else {
            const TreeKind kind = random.value() < conifers ? TreeKind::conifer : TreeKind::broadleaf;
            placeTree(scene, kit, ground, id, kind, x, z, random.range(7.0f, 15.0f), &wood);
        }
    }
    return wood;
}

SceneObject& scatterGrass(Scene& scene, const PropKit& kit, const HuntGround& ground, const std::string& name,
                          uint64_t seed, int count, const Vec2& centre, float innerRadius, float outerRadius) {
    SceneObject& field = scene.createObject(name);
    // A generator of its own: the grass never shifts what the level's other placements draw.
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const float angle = random.range(0.0f, 2.0f * kPi);
        // Squared spread: most tufts near the hunter, where they can be seen at all.
        const float t = random.value();
        // With radii of 4 and 35, a draw of 0.5 gives 4 + 31 * 0.25 = 11.75, so about half the
        // tufts stand within 12 units of the centre.
        const float r = innerRadius + (outerRadius - innerRadius) * t * t;
        const float x = centre.x + std::cos(angle) * r;
        const float z = centre.y + std::sin(angle) * r;
        // Tufts must stay direct children of the field, because `placeLake` walks that one level
        // to hide them.
        SceneObject& tuft = rooted(scene, ground, "Tuft", x, z, &field);
        tuft.transform().setLocalRotation(euler(0.0f, random.range(0.0f, 360.0f), 0.0f));
        tuft.transform().setLocalScale(Vec3(random.range(0.6f, 1.1f)));
        draw(tuft, kit.tuft, kit.grass);
    }
    return field;
}

// `radius` is half the side of a square, not of a circle, and `level` is a world height that
// ignores the terrain. Call this after the grass has been scattered, since only tufts that already
// exist are hidden.
SceneObject& placeLake(Scene& scene, const std::string& name, float x, float z, float radius, float level) {
    SceneObject& lake = scene.createObject(name);
    lake.transform().setPosition({x, level, z});
    MaterialRef water = colored(scene, name, {0.16f, 0.32f, 0.43f, 0.85f});
    // Smooth water catches the sun and the moon.
    water->setFloat("smoothness", 0.92f);
    addMesh(lake, makePlaneMesh(radius * 2.0f, radius * 2.0f, 8), water);
    // No grass grows under the water.
    if (SceneObject* grass = scene.find("Grass")) {
        // Tufts are switched off, not removed, so the list of children stays unchanged during the
        // walk. A lake at (0, 16) with a half side of 20 clears x from -20.5 to 20.5 and z from
        // -4.5 to 36.5.
        for (Transform* tuft : grass->transform().children()) {
            const Vec3 p = tuft->position();
            if (std::abs(p.x - x) < radius + 0.5f && std::abs(p.z - z) < radius + 0.5f) tuft->object().setActive(false);
        }
    }
    return lake;
}

SceneObject& placeHuntersStand(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z) {
    SceneObject& stand = rooted(scene, ground, name, x, z, nullptr);
    const MaterialRef material = colored(scene, name, {0.45f, 0.33f, 0.2f, 1.0f});
    const MaterialRef roofing = colored(scene, name + "Roof", {0.3f, 0.26f, 0.2f, 1.0f});
    // `at` is the centre of the piece relative to the stand's foot and `size` its full extent.
    // Mesh and collider share the size and the turned object, so what is seen is also what stops a
    // round.
    const auto plank = [&](const std::string& part, const Vec3& at, const Vec3& size, const MaterialRef& look,
                           const Vec3& turn = Vec3(0.0f)) {
        SceneObject& piece = child(scene, stand, part, at);
        addMesh(piece, makeBoxMesh(size), look);
        if (turn != Vec3(0.0f)) piece.transform().setLocalRotation(euler(turn.x, turn.y, turn.z));
        // Timber: a round that meets the stand ends in it.
        piece.addComponent<BoxCollider>().size = size;
    };
    // Bit 0 of the corner picks the side in x and bit 1 the side in z. Corners 0 and 1 therefore
    // cover both x sides, which is why only they add a brace, each running along z.
    for (int corner = 0; corner < 4; ++corner) {
        const float sx = (corner & 1) ? 1.1f : -1.1f;
        const float sz = (corner & 2) ? 1.1f : -1.1f;
        plank("Leg" + std::to_string(corner + 1), {sx, 2.0f, sz}, {0.15f, 4.0f, 0.15f}, material);
        // Cross braces between the legs keep the frame from looking like four sticks.
        if (corner < 2) plank("Brace" + std::to_string(corner + 1), {sx, 1.0f, 0.0f}, {0.08f, 0.08f, 2.9f}, material,
                              {38.0f, 0.0f, 0.0f});
    }
    plank("Floor", {0.0f, 2.0f, 0.0f}, {2.5f, 0.12f, 2.5f}, material);
    plank("Rail", {0.0f, 2.9f, 1.2f}, {2.5f, 0.08f, 0.08f}, material);
    plank("RailLeft", {-1.2f, 2.9f, 0.0f}, {0.08f, 0.08f, 2.5f}, material);
    plank("RailRight", {1.2f, 2.9f, 0.0f}, {0.08f, 0.08f, 2.5f}, material);
    plank("Roof", {0.0f, 4.05f, 0.0f}, {2.9f, 0.1f, 2.9f}, roofing, {0.0f, 0.0f, 8.0f});
    // A ladder up the open back.
    for (float side : {-0.35f, 0.35f}) {
        plank(side < 0.0f ? "LadderLeft" : "LadderRight", {side, 1.0f, -1.55f}, {0.07f, 2.3f, 0.07f}, material,
              {-14.0f, 0.0f, 0.0f});
    }
    for (int rung = 0; rung < 5; ++rung) {
        const float y = 0.3f + 0.4f * static_cast<float>(rung);
        // Heights run from 0.3 to 1.9 in steps of 0.4, so the last rung sits just under the floor
        // at 2.0, and each rung is 0.1 further in z than the one below.
        plank("Rung" + std::to_string(rung + 1), {0.0f, y, -1.55f + (y - 1.0f) * 0.25f}, {0.7f, 0.05f, 0.05f},
              material);
    }
    return stand;
}

}  // namespace tl

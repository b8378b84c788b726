// Rifle models from boxes, capsules and spheres: each of the seven has a stock, muzzle, magazine and scope of its own.
#include "scenes/rifle_model.hpp"

#include <algorithm>
#include <cstdint>

#include "core/rifle_catalogue.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/scene_pieces.hpp"

namespace tl {

namespace {

enum class StockKind { sporter, thumbhole, monteCarlo, tactical, synthetic, skeleton, bullpup };
enum class Muzzle { plain, flashHider, brake, heavyBrake };
enum class Magazine { none, curved, box, long_ };

struct RifleLook {
    StockKind stockKind;
    Color stock;
    Color metal;
    float barrel;        // length from the action
    float barrelRadius;
    Muzzle muzzle;
    Magazine magazine;
    float scope;         // tube length
    float scopeRadius;
    float scopeForward;  // of the tube's middle from the action's middle; a scout scope sits ahead of the action
    bool bipod;
    bool rail;
};

// From a hunting rifle in warm wood to a black long-range rifle; no two share a silhouette.
constexpr RifleLook kLooks[kRifleCount] = {
    // "M 24": plain walnut sporter, slim barrel, small scope.
    {StockKind::sporter, {0.55f, 0.33f, 0.16f, 1.0f}, {0.22f, 0.22f, 0.24f, 1.0f}, 0.50f, 0.012f, Muzzle::plain,
     Magazine::none, 0.24f, 0.020f, 0.10f, false, false},
    // "Dragunov": open thumbhole stock, long barrel with a slotted flash hider, curved magazine.
    {StockKind::thumbhole, {0.62f, 0.36f, 0.18f, 1.0f}, {0.16f, 0.17f, 0.16f, 1.0f}, 0.62f, 0.012f,
     Muzzle::flashHider, Magazine::curved, 0.22f, 0.022f, 0.08f, false, false},
    // "Magnum": heavy Monte Carlo stock, bull barrel, big objective bell.
    {StockKind::monteCarlo, {0.36f, 0.20f, 0.10f, 1.0f}, {0.24f, 0.24f, 0.26f, 1.0f}, 0.56f, 0.018f, Muzzle::plain,
     Magazine::box, 0.30f, 0.028f, 0.10f, false, false},
    // "Scar": tan polymer, square receiver, rail, folding tactical stock, box magazine.
    {StockKind::tactical, {0.66f, 0.56f, 0.40f, 1.0f}, {0.20f, 0.19f, 0.17f, 1.0f}, 0.44f, 0.014f,
     Muzzle::flashHider, Magazine::box, 0.26f, 0.024f, 0.08f, false, true},
    // "Scout": green synthetic stock, scope mounted far forward, bipod.
    {StockKind::synthetic, {0.27f, 0.33f, 0.22f, 1.0f}, {0.14f, 0.15f, 0.14f, 1.0f}, 0.52f, 0.013f, Muzzle::plain,
     Magazine::box, 0.22f, 0.020f, 0.30f, true, false},
    // "Badger": skeleton stock, fluted heavy barrel with a brake, bipod.
    {StockKind::skeleton, {0.30f, 0.18f, 0.10f, 1.0f}, {0.10f, 0.10f, 0.11f, 1.0f}, 0.66f, 0.017f, Muzzle::brake,
     Magazine::box, 0.34f, 0.028f, 0.10f, true, true},
    // "AR 25": black bullpup with a long magazine, a heavy brake and the largest scope.
    {StockKind::bullpup, {0.12f, 0.12f, 0.13f, 1.0f}, {0.08f, 0.08f, 0.09f, 1.0f}, 0.76f, 0.019f,
     Muzzle::heavyBrake, Magazine::long_, 0.38f, 0.033f, 0.14f, true, true},
};

// One rifle under construction. The parts that never move on their own are merged into one mesh
// per material under "Body", so the whole rifle is a handful of draws instead of forty.
struct Builder {
    Mesh wood;
    Mesh metal;
    Mesh glass;

    Mesh& meshFor(int material) { return material == 0 ? wood : material == 1 ? metal : glass; }

    void part(Mesh shape, int material, const Vec3& at, const Vec3& turn = Vec3(0.0f)) {
        Mesh& into = meshFor(material);
        const Quat rotation = euler(turn.x, turn.y, turn.z);
        const auto first = static_cast<std::uint32_t>(into.vertices.size());
        for (size_t i = 0; i < shape.vertices.size(); ++i) {
            into.vertices.push_back(at + rotation * shape.vertices[i]);
            into.normals.push_back(rotation * shape.normals[i]);
            into.uvs.push_back(i < shape.uvs.size() ? shape.uvs[i] : Vec2(0.0f));
        }
        for (std::uint32_t index : shape.indices) into.indices.push_back(first + index);
    }
    // A round tube along z.
    void tube(float radius, float length, int material, const Vec3& at, int segments = 10) {
        part(makeCapsuleMesh(radius, length, segments, 2), material, at, {90.0f, 0.0f, 0.0f});
    }
};

constexpr int kWood = 0;
constexpr int kMetal = 1;
constexpr int kGlass = 2;
// Degrees the ejection port turns the shell's flight up from the rifle's right.
constexpr float kEjectionLift = 35.0f;

void buildStock(Builder& b, const RifleLook& look) {
    switch (look.stockKind) {
        case StockKind::sporter:
            b.part(makeBoxMesh({0.045f, 0.10f, 0.30f}), kWood, {0.0f, -0.02f, -0.20f}, {-4.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.04f, 0.03f, 0.16f}), kWood, {0.0f, 0.035f, -0.24f});
            b.part(makeBoxMesh({0.04f, 0.09f, 0.05f}), kWood, {0.0f, -0.07f, -0.03f}, {-18.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.046f, 0.045f, 0.34f}), kWood, {0.0f, -0.01f, 0.36f});
            break;
        case StockKind::thumbhole:
            // An open frame: butt, top strap and a grip with the hole between them.
            b.part(makeBoxMesh({0.04f, 0.13f, 0.06f}), kWood, {0.0f, -0.03f, -0.32f});
            b.part(makeBoxMesh({0.035f, 0.03f, 0.24f}), kWood, {0.0f, 0.03f, -0.20f});
            b.part(makeBoxMesh({0.035f, 0.025f, 0.22f}), kWood, {0.0f, -0.08f, -0.21f},
                   {-10.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.04f, 0.10f, 0.045f}), kWood, {0.0f, -0.07f, -0.05f}, {-12.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.05f, 0.05f, 0.26f}), kWood, {0.0f, 0.0f, 0.34f});
            break;
        case StockKind::monteCarlo:
            b.part(makeBoxMesh({0.055f, 0.12f, 0.32f}), kWood, {0.0f, -0.025f, -0.21f}, {-6.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.05f, 0.045f, 0.18f}), kWood, {0.0f, 0.05f, -0.25f});
            b.part(makeBoxMesh({0.058f, 0.13f, 0.02f}), kMetal, {0.0f, -0.03f, -0.375f},
                   {-6.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.045f, 0.10f, 0.06f}), kWood, {0.0f, -0.075f, -0.03f}, {-20.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.056f, 0.06f, 0.36f}), kWood, {0.0f, -0.015f, 0.37f});
            break;
        case StockKind::tactical:
            // A tube with a folding butt plate and a pistol grip.
            b.tube(0.012f, 0.24f, kMetal, {0.0f, 0.02f, -0.18f}, 8);
            b.part(makeBoxMesh({0.04f, 0.12f, 0.025f}), kWood, {0.0f, -0.01f, -0.32f});
            b.part(makeBoxMesh({0.035f, 0.03f, 0.12f}), kWood, {0.0f, 0.045f, -0.26f});
            b.part(makeBoxMesh({0.035f, 0.11f, 0.045f}), kWood, {0.0f, -0.075f, -0.04f},
                   {-20.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.055f, 0.06f, 0.28f}), kWood, {0.0f, 0.01f, 0.35f});
            break;
        case StockKind::synthetic:
            b.part(makeBoxMesh({0.045f, 0.11f, 0.30f}), kWood, {0.0f, -0.025f, -0.20f},
                   {-8.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.04f, 0.10f, 0.05f}), kWood, {0.0f, -0.075f, -0.03f}, {-24.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.044f, 0.04f, 0.36f}), kWood, {0.0f, -0.01f, 0.38f});
            break;
        case StockKind::skeleton:
            // Two rods to an upright butt, with an adjustable cheek piece on top.
            b.tube(0.01f, 0.26f, kMetal, {0.0f, 0.025f, -0.18f}, 8);
            b.tube(0.01f, 0.24f, kMetal, {0.0f, -0.06f, -0.19f}, 8);
            b.part(makeBoxMesh({0.04f, 0.15f, 0.03f}), kWood, {0.0f, -0.02f, -0.33f});
            b.part(makeBoxMesh({0.04f, 0.035f, 0.10f}), kWood, {0.0f, 0.055f, -0.25f});
            b.part(makeBoxMesh({0.04f, 0.11f, 0.05f}), kWood, {0.0f, -0.08f, -0.03f}, {-15.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.06f, 0.06f, 0.30f}), kMetal, {0.0f, 0.0f, 0.36f});
            break;
        case StockKind::bullpup:
            // The action sits in the butt; the grip and trigger stand well forward.
            b.part(makeBoxMesh({0.06f, 0.13f, 0.38f}), kWood, {0.0f, -0.01f, -0.15f});
            b.part(makeBoxMesh({0.062f, 0.15f, 0.03f}), kMetal, {0.0f, -0.02f, -0.35f});
            b.part(makeBoxMesh({0.05f, 0.03f, 0.22f}), kWood, {0.0f, 0.065f, -0.22f});
            b.part(makeBoxMesh({0.04f, 0.11f, 0.05f}), kWood, {0.0f, -0.09f, 0.12f}, {-15.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.07f, 0.065f, 0.30f}), kMetal, {0.0f, 0.005f, 0.36f});
            break;
    }
}

void buildBarrel(Builder& b, const RifleLook& look) {
    const float start = 0.24f;
    b.tube(look.barrelRadius, look.barrel, kMetal, {0.0f, 0.025f, start + look.barrel * 0.5f}, 10);
    const float tip = start + look.barrel;
    switch (look.muzzle) {
        case Muzzle::plain:
            break;
        case Muzzle::flashHider:
            b.tube(look.barrelRadius * 1.5f, 0.07f, kMetal, {0.0f, 0.025f, tip + 0.02f}, 6);
            break;
        case Muzzle::brake:
            b.part(makeBoxMesh({0.04f, 0.032f, 0.08f}), kMetal, {0.0f, 0.025f, tip + 0.02f});
            break;
        case Muzzle::heavyBrake:
            b.part(makeBoxMesh({0.06f, 0.045f, 0.11f}), kMetal, {0.0f, 0.025f, tip + 0.03f});
            b.part(makeBoxMesh({0.07f, 0.02f, 0.05f}), kMetal, {0.0f, 0.025f, tip + 0.03f});
            break;
    }
}

void buildScope(Builder& b, const RifleLook& look) {
    const float height = 0.05f + look.scopeRadius + 0.022f;
    const float z = look.scopeForward;
    b.tube(look.scopeRadius * 0.8f, look.scope, kMetal, {0.0f, height, z}, 12);
    // The objective bell in front and the eyepiece behind, each wider than the tube.
    const float half = look.scope * 0.5f;
    b.tube(look.scopeRadius * 1.35f, look.scopeRadius * 2.6f, kMetal,
           {0.0f, height, z + half}, 12);
    b.part(makeSphereMesh(look.scopeRadius * 1.15f, 12, 6), kGlass, {0.0f, height, z + half + 0.025f});
    b.tube(look.scopeRadius * 1.1f, look.scopeRadius * 2.0f, kMetal, {0.0f, height, z - half}, 12);
    b.part(makeBoxMesh({0.022f, 0.024f, 0.022f}), kMetal, {0.0f, height + look.scopeRadius, z});
    b.part(makeBoxMesh({0.024f, 0.022f, 0.022f}), kMetal, {look.scopeRadius + 0.008f, height, z});
    for (float offset : {-0.07f, 0.07f}) {
        b.part(makeBoxMesh({0.024f, height - 0.05f, 0.02f}), kMetal,
               {0.0f, 0.05f + (height - 0.05f) * 0.5f - 0.01f, z + offset});
    }
    if (look.rail) b.part(makeBoxMesh({0.03f, 0.012f, 0.42f}), kMetal, {0.0f, 0.054f, 0.14f});
}

void buildMagazine(Builder& b, const RifleLook& look, int index) {
    // A bullpup feeds behind its grip.
    const float z = look.stockKind == StockKind::bullpup ? -0.05f : 0.12f;
    switch (look.magazine) {
        case Magazine::none:
            // A single-shot rifle: only the floor plate under the action.
            b.part(makeBoxMesh({0.03f, 0.02f, 0.08f}), kMetal, {0.0f, -0.035f, 0.12f});
            break;
        case Magazine::curved:
            b.part(makeBoxMesh({0.032f, 0.07f, 0.065f}), kMetal, {0.0f, -0.07f, z},
                   {-12.0f, 0.0f, 0.0f});
            b.part(makeBoxMesh({0.032f, 0.05f, 0.06f}), kMetal, {0.0f, -0.12f, z + 0.02f},
                   {-28.0f, 0.0f, 0.0f});
            break;
        case Magazine::box:
            b.part(makeBoxMesh({0.035f, 0.06f + 0.01f * static_cast<float>(index), 0.07f}), kMetal,
                   {0.0f, -0.065f - 0.005f * static_cast<float>(index), z});
            break;
        case Magazine::long_:
            b.part(makeBoxMesh({0.04f, 0.16f, 0.08f}), kMetal, {0.0f, -0.12f, z},
                   {-6.0f, 0.0f, 0.0f});
            break;
    }
}

void buildBipod(Builder& b, const RifleLook& look) {
    const float z = 0.24f + look.barrel * 0.35f;
    b.part(makeBoxMesh({0.05f, 0.025f, 0.03f}), kMetal, {0.0f, -0.03f, z});
    for (float side : {-1.0f, 1.0f}) {
        // Legs folded forward under the barrel, splayed a little.
        b.part(makeBoxMesh({0.01f, 0.01f, 0.2f}), kMetal,
               {side * 0.02f, -0.045f, z + 0.1f}, {-6.0f, side * 4.0f, 0.0f});
    }
}

}  // namespace

SceneObject& buildRifleModel(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& localPosition,
                             int number, int layer) {
    const int index = std::clamp(number, 1, kRifleCount) - 1;
    const RifleLook& look = kLooks[index];
    SceneObject& model = child(scene, parent, name, localPosition);
    model.setLayer(layer);
    const std::string tag = std::to_string(index + 1);

    SceneObject& body = child(scene, model, "Body", Vec3(0.0f));
    const MaterialRef wood = colored(scene, "stock" + tag, look.stock);
    const MaterialRef metal = colored(scene, "metal" + tag, look.metal);
    Builder b;
    buildStock(b, look);
    b.part(makeBoxMesh({0.05f, 0.055f, 0.28f}), kMetal, {0.0f, 0.02f, 0.1f});
    b.part(makeBoxMesh({0.012f, 0.03f, 0.07f}), kMetal,
           {0.0f, -0.035f, look.stockKind == StockKind::bullpup ? 0.16f : 0.02f});
    buildBarrel(b, look);
    buildScope(b, look);
    buildMagazine(b, look, index);
    if (look.bipod) buildBipod(b, look);
    b.wood.name = "rifle " + tag + " stock";
    b.metal.name = "rifle " + tag + " metal";
    b.glass.name = "rifle " + tag + " lens";
    addMesh(body, std::move(b.wood), wood);
    SceneObject& steel = child(scene, body, "Metal", Vec3(0.0f));
    addMesh(steel, std::move(b.metal), metal);
    SceneObject& lens = child(scene, body, "Lens", Vec3(0.0f));
    addMesh(lens, std::move(b.glass), colored(scene, "lens", {0.25f, 0.35f, 0.45f, 1.0f}));

    // The bolt handle moves with its clip, so it stays a part of its own; it sticks out on the
    // right, where the ejection port throws the shells.
    SceneObject& bolt = child(scene, body, "Bolt", {0.05f, 0.03f, -0.05f});
    Mesh handle = makeBoxMesh({0.02f, 0.02f, 0.06f});
    Builder knob;
    knob.part(std::move(handle), kMetal, Vec3(0.0f));
    knob.part(makeSphereMesh(0.014f, 8, 6), kMetal, {0.025f, -0.012f, -0.01f});
    addMesh(bolt, std::move(knob.metal), metal);
    // Its right-hand direction is the shell's flight: out to the right and up, clear of the scope,
    // so the player sees the brass leave the action.
    SceneObject& port = child(scene, body, "ShellSpawn", {0.04f, 0.03f, 0.0f});
    port.transform().setLocalRotation(euler(0.0f, 0.0f, kEjectionLift));
    return model;
}

}  // namespace tl

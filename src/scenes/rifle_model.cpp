// Rifle models from boxes and capsules, varied by rifle number.
#include "scenes/rifle_model.hpp"

#include <algorithm>

#include "core/rifle_catalogue.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/scene_pieces.hpp"

namespace tl {

namespace {

// Assembles a rifle from boxes and capsules, with colours and sizes taken from one row of a table.
// The rifle number picks the row, and the parts hang under a single "Body" object below the
// model's root. Barrel and scope follow the row's measures, while the magazine depends on the
// rifle's catalogue record. The root's layer has to be set before any part is made, because each
// part copies its parent's layer when it is created.
struct RifleLook {
    Color stock;
    Color metal;
    float barrel;      // length
    float scope;       // length
    float scopeRadius;
};

// From a hunting rifle in warm wood to a black long-range rifle.
constexpr RifleLook kLooks[kRifleCount] = {
    {{0.55f, 0.33f, 0.16f, 1.0f}, {0.22f, 0.22f, 0.24f, 1.0f}, 0.45f, 0.22f, 0.022f},
    {{0.42f, 0.27f, 0.14f, 1.0f}, {0.18f, 0.19f, 0.17f, 1.0f}, 0.50f, 0.26f, 0.024f},
    {{0.36f, 0.20f, 0.10f, 1.0f}, {0.20f, 0.20f, 0.22f, 1.0f}, 0.55f, 0.28f, 0.026f},
    {{0.62f, 0.52f, 0.36f, 1.0f}, {0.25f, 0.23f, 0.19f, 1.0f}, 0.52f, 0.30f, 0.027f},
    {{0.24f, 0.28f, 0.22f, 1.0f}, {0.14f, 0.15f, 0.14f, 1.0f}, 0.60f, 0.32f, 0.028f},
    {{0.30f, 0.18f, 0.10f, 1.0f}, {0.10f, 0.10f, 0.11f, 1.0f}, 0.66f, 0.34f, 0.030f},
    {{0.12f, 0.12f, 0.13f, 1.0f}, {0.08f, 0.08f, 0.09f, 1.0f}, 0.72f, 0.38f, 0.033f},
};

}  // namespace

SceneObject& buildRifleModel(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& localPosition,
                             int number, int layer) {
    // Numbers count from 1 and rows from 0. Out-of-range numbers take the nearest end: 0 gives the
    // first rifle, and anything above kRifleCount the last.
    const int index = std::clamp(number, 1, kRifleCount) - 1;
    const RifleLook& look = kLooks[index];
    SceneObject& model = child(scene, parent, name, localPosition);
    model.setLayer(layer);
    const std::string tag = std::to_string(index + 1);
    const MaterialRef wood = colored(scene, "stock" + tag, look.stock);
    const MaterialRef metal = colored(scene, "metal" + tag, look.metal);

    // "Body" carries the parts, so the rifle's clips move them together.
    SceneObject& body = child(scene, model, "Body", Vec3(0.0f));
    SceneObject& stock = child(scene, body, "Stock", {0.0f, -0.015f, -0.2f});
    addMesh(stock, makeBoxMesh({0.05f, 0.11f, 0.3f}), wood);
    SceneObject& comb = child(scene, body, "Comb", {0.0f, 0.045f, -0.25f});
    addMesh(comb, makeBoxMesh({0.045f, 0.03f, 0.18f}), wood);
    SceneObject& grip = child(scene, body, "Grip", {0.0f, -0.075f, -0.03f});
    addMesh(grip, makeBoxMesh({0.04f, 0.1f, 0.05f}), wood);
    grip.transform().setLocalRotation(euler(-18.0f, 0.0f, 0.0f));
    SceneObject& action = child(scene, body, "Action", {0.0f, 0.02f, 0.1f});
    addMesh(action, makeBoxMesh({0.05f, 0.055f, 0.28f}), metal);
    SceneObject& forend = child(scene, body, "Forend", {0.0f, -0.005f, 0.38f});
    addMesh(forend, makeBoxMesh({0.048f, 0.05f, 0.3f}), wood);

    // 0.24 is the front face of the action (centre 0.1 plus half of 0.28). Adding half the length
    // keeps the breech there whatever the barrel: the first rifle's 0.45 puts the centre at 0.465.
    SceneObject& barrel = child(scene, body, "Barrel", {0.0f, 0.025f, 0.24f + look.barrel * 0.5f});
    addMesh(barrel, makeCapsuleMesh(0.014f, look.barrel, 8, 2), metal);
    // The capsule stands along y; the quarter turn lays it along the rifle's z.
    barrel.transform().setLocalRotation(euler(90.0f, 0.0f, 0.0f));
    // Only the last rifle has a brake, centred on the muzzle at 0.24 + 0.72 = 0.96.
    if (index == kRifleCount - 1) {
        SceneObject& brake = child(scene, body, "MuzzleBrake", {0.0f, 0.025f, 0.24f + look.barrel});
        addMesh(brake, makeBoxMesh({0.035f, 0.035f, 0.07f}), metal);
    }

    // The radius is part of the height, so the underside of every scope sits at 0.07 and a thicker
    // tube grows upwards.
    const float scopeHeight = 0.05f + look.scopeRadius + 0.02f;
    SceneObject& scope = child(scene, body, "Scope", {0.0f, scopeHeight, 0.1f});
    addMesh(scope, makeCapsuleMesh(look.scopeRadius, look.scope, 10, 2), metal);
    scope.transform().setLocalRotation(euler(90.0f, 0.0f, 0.0f));
    for (float z : {0.02f, 0.18f}) {
        SceneObject& mount = child(scene, body, "ScopeMount", {0.0f, 0.06f, z});
        // The height comes to radius + 0.02, or 0.042 on the first rifle, enough to reach from the
        // action into the tube.
        addMesh(mount, makeBoxMesh({0.02f, scopeHeight - 0.05f, 0.02f}), metal);
    }

    // Looks up the clamped number, and the catalogue must hold a record for it, since the pointer
    // is used untested.
    if (const RifleRecord* record = rifle(index + 1); record->capacity > 1) {
        SceneObject& magazine = child(scene, body, "Magazine", {0.0f, -0.06f, 0.12f});
        addMesh(magazine, makeBoxMesh({0.035f, 0.06f + 0.008f * static_cast<float>(index), 0.07f}), metal);
    }

    SceneObject& bolt = child(scene, body, "Bolt", {0.05f, 0.03f, -0.05f});
    addMesh(bolt, makeBoxMesh({0.02f, 0.02f, 0.06f}), metal);
    // An empty object: only its position matters.
    child(scene, body, "ShellSpawn", {0.04f, 0.03f, 0.0f});
    return model;
}

}  // namespace tl

// Each creature kind on a meadow in its default clip, seen from the side and from three-quarters front,
// through the desktop backend: the pictures land in build/screenshots/ for a person to judge, and the
// check asserts each animal stands out from the ground and sky where it is expected.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "assets/creature_builder.hpp"
#include "assets/creature_kinds.hpp"
#include "assets/creature_mesh.hpp"
#include "platform/backend/desktop/desktop_backend.hpp"
#include "platform/backend/desktop/sdl_window.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/engine.hpp"
#include "window_shot.hpp"

namespace tl {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr int kSkipped = 77;
constexpr Vec4 kMeadow{0.36f, 0.55f, 0.24f, 1.0f};

struct View {
    const char* name;
    float yaw;  // of the camera about the animal, from its left side
};

void buildGallery(Scene& scene, std::string_view kind, const Bounds& rest, const View& view) {
    GameContext& engine = scene.context();
    auto& settings = engine.service<RenderSettings>();
    auto sky = std::make_shared<Material>(engine.service<ShaderLibrary>().find("Sky"));
    sky->setFloat("clouds", 0.0f);
    settings.setSkyMaterial(sky);
    settings.setAmbientLight({0.45f, 0.47f, 0.5f, 1.0f});

    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setRotation(euler(50.0f, -30.0f, 0.0f));
    sun.addComponent<Light>().color = {1.0f, 0.95f, 0.85f, 1.0f};

    SceneObject& ground = scene.createObject("Ground");
    ground.transform().setPosition({0.0f, -0.05f, 0.0f});
    auto& renderer = ground.addComponent<MeshRenderer>();
    renderer.mesh = std::make_shared<const Mesh>(makeBoxMesh({60.0f, 0.1f, 60.0f}));
    renderer.material = std::make_shared<Material>(engine.service<ShaderLibrary>().find("Standard"));
    renderer.material->setVector("color", kMeadow);

    // Birds are held up in the air, clear of the ground; the rest stand on it.
    const Vec3 lift(0.0f, std::max(0.0f, -rest.min.y), 0.0f);
    buildCreature(scene, kind, "Animal", lift);
    const Vec3 middle = rest.center() + lift;
    const float size = std::max(rest.size().x, std::max(rest.size().y, rest.size().z));
    const float distance = size * 1.45f + 0.3f;
    const float yaw = view.yaw * kDegToRad;
    SceneObject& cameraObject = scene.createObject("Main Camera");
    cameraObject.transform().setPosition(middle + Vec3(-std::cos(yaw), 0.12f, std::sin(yaw)) * distance);
    cameraObject.transform().lookAt(middle);
    cameraObject.addComponent<Camera>().fieldOfView = 40.0f;
}

bool shoot(std::string_view kind, const View& view, const std::string& path, std::vector<unsigned char>& rgb) {
    const CreatureDescription description = *describeCreature(kind);
    const Bounds rest = meshCreature(description).surface.bounds();
    // Into the default clip a little, so the pose is the one a hunter first sees.
    if (!shootInWindow([&](Scene& scene) { buildGallery(scene, kind, rest, view); }, kWidth, kHeight, 20, path)) {
        return false;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data || w != kWidth || h != kHeight) return false;
    rgb.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    stbi_image_free(data);
    return true;
}

/// Share of the picture's middle third that is neither meadow nor sky: the animal.
float animalShare(const std::vector<unsigned char>& rgb) {
    int animal = 0, total = 0;
    for (int y = kHeight / 3; y < 2 * kHeight / 3; ++y) {
        for (int x = kWidth / 3; x < 2 * kWidth / 3; ++x, ++total) {
            const unsigned char* p = rgb.data() + (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 3;
            const bool green = p[1] > p[0] + 12 && p[1] > p[2] + 12;
            const bool blue = p[2] > p[0] + 20 && p[2] >= p[1];
            animal += !(green || blue);
        }
    }
    return total ? static_cast<float>(animal) / static_cast<float>(total) : 0.0f;
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    using namespace tl;
    if (!missingDisplayReason().empty()) {
        std::cout << "SKIPPED: no display; run under xvfb-run\n";
        return kSkipped;
    }
    const std::filesystem::path out = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(out);
    int failures = 0;
    // Every picture at half size on one sheet, a kind a row, so they can be judged side by side.
    constexpr int kCellW = kWidth / 2, kCellH = kHeight / 2;
    const int rows = static_cast<int>(creatureKinds().size());
    std::vector<unsigned char> sheet(static_cast<size_t>(kCellW) * 2 * static_cast<size_t>(kCellH) * rows * 3, 0);
    int row = 0;
    const View views[] = {{"side", 0.0f}, {"front", 55.0f}};
    for (std::string_view kind : creatureKinds()) {
        for (const View& view : views) {
            std::vector<unsigned char> rgb;
            const std::string path = (out / ("creature_" + std::string(kind) + "_" + view.name + ".png")).string();
            if (!shoot(kind, view, path, rgb)) {
                std::cout << "FAIL " << kind << " " << view.name << ": no picture\n";
                ++failures;
                continue;
            }
            const int column = &view == &views[0] ? 0 : 1;
            for (int y = 0; y < kCellH; ++y) {
                for (int x = 0; x < kCellW; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        sheet[((static_cast<size_t>(row * kCellH + y) * 2 * kCellW) + static_cast<size_t>(column * kCellW + x)) * 3 + c] =
                            rgb[(static_cast<size_t>(y * 2) * kWidth + static_cast<size_t>(x * 2)) * 3 + c];
                    }
                }
            }
            const float share = animalShare(rgb);
            // The framing puts the animal across the middle: a bare meadow there means it drew nothing.
            const bool ok = share > 0.08f;
            std::cout << (ok ? "ok   " : "FAIL ") << kind << " " << view.name << ": animal covers " << share * 100.0f
                      << "% of the middle\n";
            failures += ok ? 0 : 1;
        }
        ++row;
    }
    stbi_write_png((out / "creature_sheet.png").string().c_str(), 2 * kCellW, rows * kCellH, 3, sheet.data(), 2 * kCellW * 3);
    std::cout << (failures ? "creature gallery: failures\n" : "creature gallery: all drawn\n");
    return failures ? 1 : 0;
}

// The report's view fields read from the running scene: the drawing camera, the player's look and view camera, the equipped rifle.
#include "app/report_view.hpp"

#include <cmath>

#include "platform/render/camera.hpp"
#include "rig/gun.hpp"
#include "rig/look_controller.hpp"
#include "rig/weapon_holder.hpp"

namespace tl {

namespace {

/// Six decimals, as the report's time: enough to see a change, and the same text on every run.
double rounded(float value) { return std::round(static_cast<double>(value) * 1e6) / 1e6; }

const Camera* drawingCamera(const Scene& scene) {
    const std::vector<Camera*> cameras = Camera::inRenderOrder(scene);
    return cameras.empty() ? nullptr : cameras.front();
}

/// The holder with a rifle in hand, or null.
const GunHanddle* holderWithRifle(const Scene& scene) {
    const GunHanddle* holder = scene.findComponent<GunHanddle>();
    return holder && holder->CurrentGun ? holder : nullptr;
}

}  // namespace

std::optional<StateValue> viewField(Engine& engine, const std::string& name) {
    const Scene& scene = engine.scene();
    std::optional<StateValue> value;
    if (name == "timeScale") {
        value.emplace(std::in_place_type<double>, rounded(engine.time().timeScale));
    } else if (name == "camera") {
        if (const Camera* camera = drawingCamera(scene)) value.emplace(std::in_place_type<std::string>, camera->object().name());
    } else if (name.rfind("view.", 0) == 0) {
        const FPSController* look = scene.findComponent<FPSController>();
        if (!look) return value;
        const Camera* camera = look->FPSCamera.get();
        if (name == "view.fieldOfView" && camera) value.emplace(std::in_place_type<double>, rounded(camera->fieldOfView));
        if (name == "view.yaw") value.emplace(std::in_place_type<double>, rounded(look->rotationX));
        if (name == "view.pitch") value.emplace(std::in_place_type<double>, rounded(look->rotationY));
    } else if (name.rfind("rifle.", 0) == 0) {
        const GunHanddle* holder = holderWithRifle(scene);
        if (!holder) return value;
        const Gun* gun = holder->CurrentGun.get();
        if (name == "rifle.number") value.emplace(std::in_place_type<int>, holder->GunIndex + 1);
        if (name == "rifle.Clip") value.emplace(std::in_place_type<int>, gun->Clip);
        if (name == "rifle.AmmoIn") value.emplace(std::in_place_type<int>, gun->AmmoIn);
        if (name == "rifle.gunState") value.emplace(std::in_place_type<int>, gun->gunState);
        if (name == "rifle.reloading") value.emplace(std::in_place_type<bool>, gun->gunState == Gun::kReloading);
    }
    return value;
}

void addViewSections(Engine& engine, nlohmann::ordered_json& report) {
    auto json = [&](const std::string& name) -> nlohmann::ordered_json {
        const std::optional<StateValue> value = viewField(engine, name);
        if (!value) return nullptr;
        return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, *value);
    };
    // A section is null when the scene has nothing for it, not an object of nulls.
    auto section = [&](const std::string& prefix, std::initializer_list<const char*> fields) -> nlohmann::ordered_json {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const char* field : fields) {
            nlohmann::ordered_json v = json(prefix + field);
            if (!v.is_null()) out[field] = std::move(v);
        }
        return out.empty() ? nlohmann::ordered_json(nullptr) : out;
    };
    report["timeScale"] = json("timeScale");
    report["camera"] = json("camera");
    report["view"] = section("view.", {"fieldOfView", "yaw", "pitch"});
    report["rifle"] = section("rifle.", {"number", "Clip", "AmmoIn", "gunState", "reloading"});
}

}  // namespace tl

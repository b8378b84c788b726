// The report's bullet-camera and shot fields, read from the running scene's AS_ActionCamera and ShotCard.
#include "app/report_cinematic.hpp"

#include <cmath>

#include "rig/action_camera.hpp"
#include "rig/action_preset.hpp"
#include "rig/shot_card.hpp"

namespace tl {

namespace {

/// Six decimals, as the report's other figures.
double rounded(double value) { return std::round(value * 1e6) / 1e6; }

// The names differ, so at most one test fills `value`, and an unknown name leaves it empty. Naming
// the type in each emplace fixes which kind checkMatchField will compare against.
std::optional<StateValue> cameraField(Engine& engine, const AS_ActionCamera& camera, const std::string& name) {
    std::optional<StateValue> value;
    if (name == "inAction") value.emplace(std::in_place_type<bool>, camera.InAction);
    if (name == "preset") {
        const AS_ActionPreset* preset = camera.lastPreset();
        value.emplace(std::in_place_type<std::string>, preset ? preset->typeName() : "");
    }
    if (name == "PresetIndex") value.emplace(std::in_place_type<int>, camera.PresetIndex);
    if (name == "timeScaleTarget") value.emplace(std::in_place_type<double>, rounded(camera.timeScaleTarget));
    // The step is read from the engine's clock, not from the camera, which is why the engine is
    // passed in.
    if (name == "physicsStep") value.emplace(std::in_place_type<double>, rounded(engine.time().fixedDeltaTime));
    return value;
}

std::optional<StateValue> shotField(const ShotCard& card, const std::string& name) {
    std::optional<StateValue> value;
    const auto& shot = card.lastShot();
    // Before the first shot no field exists, not even "visible", though that one is asked of the
    // card and not of the shot.
    if (!shot) return value;
    if (name == "distance") value.emplace(std::in_place_type<double>, rounded(shot->distance));
    if (name == "zone") value.emplace(std::in_place_type<std::string>, shot->zone);
    if (name == "flight") value.emplace(std::in_place_type<double>, rounded(shot->flight));
    if (name == "rifle") value.emplace(std::in_place_type<std::string>, ShotCard::rifleName(shot->rifle));
    if (name == "visible") value.emplace(std::in_place_type<bool>, card.visible());
    return value;
}

// The trailing dot is part of the match, so a bare "shot" is no field.
constexpr const char* kCameraPrefix = "bulletCamera.";
constexpr const char* kShotPrefix = "shot.";

}  // namespace

std::optional<StateValue> cinematicField(Engine& engine, const std::string& name) {
    const Scene& scene = engine.scene();
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    // "bulletCamera.preset" loses 13 characters and reaches cameraField as "preset".
    if (name.rfind(kCameraPrefix, 0) == 0) {
        const AS_ActionCamera* camera = scene.findComponent<AS_ActionCamera>();
        if (camera) return cameraField(engine, *camera, name.substr(std::string(kCameraPrefix).size()));
    } else if (name.rfind(kShotPrefix, 0) == 0) {
        const ShotCard* card = scene.findComponent<ShotCard>();
        if (card) return shotField(*card, name.substr(std::string(kShotPrefix).size()));
    }
    return std::nullopt;
}

void addCinematicSections(Engine& engine, nlohmann::ordered_json& report) {
    // Each value is looked up by its full name through cinematicField, so the report and an
    // `expect` line read the same source. Fields without a value are left out; a card with no shot
    // yet yields none of its five, and the section becomes null.
    auto section = [&](const std::string& prefix, std::initializer_list<const char*> fields) -> nlohmann::ordered_json {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const char* field : fields) {
            const std::optional<StateValue> value = cinematicField(engine, prefix + field);
            if (value) out[field] = std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, *value);
        }
        return out.empty() ? nlohmann::ordered_json(nullptr) : out;
    };
    // The order of this list is the order of the keys in the report. A name added here must also
    // be known to cameraField, or it is silently missing.
    report["bulletCamera"] = section(kCameraPrefix, {"inAction", "preset", "PresetIndex", "timeScaleTarget", "physicsStep"});
    report["shot"] = section(kShotPrefix, {"distance", "zone", "flight", "rifle", "visible"});
}

}  // namespace tl

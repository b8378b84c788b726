// Report sections come from the shared game state; numbers print the same on every run.
#include "app/report.hpp"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "level/mission_hud.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {

namespace {

nlohmann::ordered_json toJson(const StateValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

/// Values of the running scene that are not shared state: the seconds its HUD shows as left.
std::optional<StateValue> sceneField(Scene& scene, const std::string& field) {
    if (field != "timeCount") return std::nullopt;
    if (const GUI_Controller* hud = scene.findComponent<GUI_Controller>()) return StateValue(hud->timeCount);
    return std::nullopt;
}

nlohmann::ordered_json section(const std::vector<ReportField>& fields) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& f : fields) out[f.name] = toJson(f.value);
    return out;
}

std::string describe(const StateValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "\"" + v + "\"";
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

bool sameValue(const StateValue& value, const std::string& expected) {
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return expected == (v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Quotes are optional, so a text with spaces can still be written.
                if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"') {
                    return v == expected.substr(1, expected.size() - 2);
                }
                return v == expected;
            } else {
                char* end = nullptr;
                const double wanted = std::strtod(expected.c_str(), &end);
                if (expected.empty() || end != expected.c_str() + expected.size()) return false;
                return std::abs(static_cast<double>(v) - wanted) <= 1e-4 * std::max(1.0, std::abs(wanted));
            }
        },
        value);
}

}  // namespace

nlohmann::ordered_json buildReport(Engine& engine) {
    nlohmann::ordered_json report;
    report["scene"] = engine.scene().name();
    report["frame"] = engine.time().frameCount;
    report["time"] = std::round(engine.time().time * 1e6) / 1e6;
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& [key, value] : engine.prefs().snapshot()) prefs[key] = value;
    report["prefs"] = prefs;
    const SharedStateRegistry& state = SharedStateRegistry::instance();
    nlohmann::ordered_json match = section(state.read(ReportSection::match));
    if (auto left = sceneField(engine.scene(), "timeCount")) match["timeCount"] = toJson(*left);
    report["match"] = match;
    report["counters"] = section(state.read(ReportSection::counters));
    const std::vector<ReportField> health = state.read(ReportSection::health);
    report["health"] = health.empty() ? nlohmann::ordered_json(nullptr) : toJson(health.front().value);
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const auto& line : engine.log().lines()) log.push_back(std::string(toString(line.level)) + ": " + line.text);
    report["log"] = log;
    return report;
}

FieldCheck checkMatchField(Engine& engine, const std::string& field, const std::string& expected) {
    // "health" is the report's own name for the health section.
    std::optional<StateValue> value =
        SharedStateRegistry::instance().readField(field == "health" ? std::string("playerhealth") : field);
    if (!value) value = sceneField(engine.scene(), field);
    if (!value) return {};
    return {true, sameValue(*value, expected), describe(*value)};
}

}  // namespace tl

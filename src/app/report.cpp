// Report sections come from the shared game state; numbers print the same on every run.
#include "app/report.hpp"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "level/gui_controller.hpp"
#include "level/report_fields.hpp"
#include "rig/rig_report_fields.hpp"

namespace tl {

namespace {

nlohmann::ordered_json toJson(const ReportValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

/// The match state with the hit-zone flags, as the `match` section and `expect match.` see them;
/// in a level, also the seconds its HUD shows as left.
std::vector<ReportField> matchAndRigFields(Scene& scene) {
    std::vector<ReportField> fields = matchReportFields();
    for (auto& f : rigReportFields()) fields.push_back(std::move(f));
    if (const GUI_Controller* hud = scene.findComponent<GUI_Controller>()) fields.push_back({"timeCount", hud->timeCount});
    return fields;
}

nlohmann::ordered_json section(const std::vector<ReportField>& fields) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& f : fields) out[f.name] = toJson(f.value);
    return out;
}

std::string describe(const ReportValue& value) {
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

bool sameValue(const ReportValue& value, const std::string& expected) {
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
    report["match"] = section(matchAndRigFields(engine.scene()));
    report["counters"] = section(counterReportFields());
    report["health"] = healthReportValue();
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const auto& line : engine.log().lines()) log.push_back(std::string(toString(line.level)) + ": " + line.text);
    report["log"] = log;
    return report;
}

FieldCheck checkMatchField(Engine& engine, const std::string& field, const std::string& expected) {
    std::vector<ReportField> all = matchAndRigFields(engine.scene());
    for (auto& f : counterReportFields()) all.push_back(std::move(f));
    all.push_back({"playerhealth", healthReportValue()});
    all.push_back({"health", healthReportValue()});
    for (const auto& f : all) {
        if (f.name == field) return {true, sameValue(f.value, expected), describe(f.value)};
    }
    return {};
}

}  // namespace tl

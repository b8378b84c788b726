// Report sections come from the shared game state; numbers print the same on every run.
#include "app/report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "app/report_cinematic.hpp"
#include "app/report_view.hpp"
#include "level/mission_hud.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {

namespace {

nlohmann::ordered_json toJson(const StateValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

/// Values of the running scene that are not shared state: the seconds its HUD shows as left.
std::optional<StateValue> sceneField(Scene& scene, const std::string& field) {
    // Built in place: GCC 12's sanitizer build warns falsely of an uninitialized string when a variant is moved in.
    std::optional<StateValue> value;
    if (field != "timeCount") return value;
    if (const GUI_Controller* hud = scene.findComponent<GUI_Controller>()) {
        value.emplace(std::in_place_type<decltype(hud->timeCount)>, hud->timeCount);
    }
    return value;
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

const char* kindOf(const StateValue& value) {
    switch (value.index()) {
        case 0: return "a yes/no value (true or false)";
        case 3: return "a text";
        default: return "a number";
    }
}

/// Whether the types fit, and then whether the values are equal.
std::pair<bool, bool> compare(const StateValue& value, const script::MatchValue& expected) {
    return std::visit(
        [](const auto& v, const auto& e) -> std::pair<bool, bool> {
            using V = std::decay_t<decltype(v)>;
            using E = std::decay_t<decltype(e)>;
            constexpr bool vNumber = std::is_same_v<V, int> || std::is_same_v<V, double>;
            constexpr bool eNumber = std::is_same_v<E, std::int64_t> || std::is_same_v<E, double>;
            if constexpr (std::is_same_v<V, int> && std::is_same_v<E, std::int64_t>) {
                return {true, static_cast<std::int64_t>(v) == e};
            } else if constexpr (vNumber && eNumber) {
                const double wanted = static_cast<double>(e);
                return {true, std::abs(static_cast<double>(v) - wanted) <= 1e-4 * std::max(1.0, std::abs(wanted))};
            } else if constexpr (std::is_same_v<V, E>) {
                return {true, v == e};
            } else {
                return {false, false};
            }
        },
        value, expected);
}

/// One pass over the sorted keys: an ordered object's operator[] searches its
/// keys one by one, which made this quadratic (80,000 keys took 10 s). Keys
/// are unique and sorted, so each one is appended as it comes.
nlohmann::ordered_json prefsSection(const Prefs& prefs) {
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    auto& object = section.get_ref<nlohmann::ordered_json::object_t&>();
    const auto entries = prefs.sortedEntries();
    object.reserve(entries.size());
    for (const auto& [key, value] : entries) object.emplace_back(std::string(key), value);
    return section;
}

}  // namespace

nlohmann::ordered_json buildReport(Engine& engine) {
    nlohmann::ordered_json report;
    report["scene"] = engine.scene().name();
    report["frame"] = engine.time().frameCount;
    report["time"] = std::round(engine.time().time * 1e6) / 1e6;
    report["prefs"] = prefsSection(engine.prefs());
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
    addViewSections(engine, report);
    addCinematicSections(engine, report);
    return report;
}

FieldCheck checkMatchField(Engine& engine, const std::string& field, const script::MatchValue& expected) {
    // "health" is the report's own name for the health section.
    std::optional<StateValue> value =
        SharedStateRegistry::instance().readField(field == "health" ? std::string("playerhealth") : field);
    if (!value) value = sceneField(engine.scene(), field);
    if (!value) value = viewField(engine, field);
    if (!value) value = cinematicField(engine, field);
    if (!value) return {};
    const auto [comparable, matches] = compare(*value, expected);
    return {true, comparable, matches, describe(*value), kindOf(*value)};
}

}  // namespace tl

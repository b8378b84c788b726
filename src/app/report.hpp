// The JSON report of a run: scene, frame, time, saves, match state, counters, health, log, then the view, the rifle, the bullet camera and the shot.
#pragma once

#include <nlohmann/json.hpp>

#include "app/script.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

/// Keys in this order: scene, frame, time, prefs, match, counters, health, log, then
/// timeScale, camera, view and rifle (report_view.hpp says what they hold), then
/// bulletCamera and shot (report_cinematic.hpp).
nlohmann::ordered_json buildReport(Engine& engine);

/// Looks up a field of the report's match, counters or health sections, or one of its
/// view fields (`timeScale`, `camera`, `view.yaw`, `rifle.Clip` …), by name
/// and tells whether it equals `expected`: yes/no values with yes/no values, texts
/// with texts, numbers by value (decimals within a relative 1e-4).
struct FieldCheck {
    bool found = false;
    bool comparable = false;  // the field holds the kind of value expected
    bool matches = false;
    std::string actual;       // the field's value as the report shows it
    std::string holds;        // what kind of value the field holds, for messages
};
FieldCheck checkMatchField(Engine& engine, const std::string& field, const script::MatchValue& expected);

}  // namespace tl

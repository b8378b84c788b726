// The JSON report of a run: scene, frame, time, saves, match state, counters, health, log.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/engine.hpp"

namespace tl {

nlohmann::ordered_json buildReport(Engine& engine);

/// Looks up a field of the report's match, counters or health sections by name
/// and tells whether it equals `expected` (booleans as true/false, numbers by value).
struct FieldCheck {
    bool found = false;
    bool matches = false;
    std::string actual;
};
FieldCheck checkMatchField(Engine& engine, const std::string& field, const std::string& expected);

}  // namespace tl

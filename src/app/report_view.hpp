// What the report shows of the view and the rifle in the player's hands: time scale, cameras, zoom, aim and rounds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {

/// The report's own view fields by name, for `expect match.NAME=` lines:
///   timeScale              the time scale (1 runs, 0 pauses, below 1 is slow motion)
///   camera                 the object name of the camera that draws the picture (enabled, lowest depth)
///   view.fieldOfView       the player's view camera's field of view, degrees (the zoom)
///   view.yaw, view.pitch   the player's look turn, degrees, from the drag (recoil and sway not included)
///   rifle.number           the equipped rifle, 1 to 7
///   rifle.Clip, rifle.AmmoIn, rifle.gunState   its magazine, the rounds before the next bolt cycle, its cycle state
///   rifle.reloading        its reload is running
/// Nothing for a name that is not one of these, or one the running scene has nothing for
/// (no camera drawing, no player view, no rifle equipped).
std::optional<StateValue> viewField(Engine& engine, const std::string& name);

/// The report's keys `timeScale`, `camera`, `view` and `rifle`, from the same fields: `camera`,
/// `view` and `rifle` are null when the scene has nothing for them.
void addViewSections(Engine& engine, nlohmann::ordered_json& report);

}  // namespace tl

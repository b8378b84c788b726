// What the report shows of the bullet camera and the last shot's card.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {

/// The report's bullet-camera and shot fields by name, for `expect match.NAME=` lines:
///   bulletCamera.inAction          the action camera has the screen
///   bulletCamera.preset            the preset of the last bullet ("AP_FastHit" …), "" before any
///   bulletCamera.PresetIndex       −1 random, else the preset forced (the F key steps it)
///   bulletCamera.timeScaleTarget   the time scale the camera eases towards
///   bulletCamera.physicsStep       the physics step in force, seconds (0.02 × the eased scale)
///   shot.distance                  metres from the muzzle to the last hit point
///   shot.zone                      "head", "body" or "other"
///   shot.flight                    seconds of game time the round flew
///   shot.rifle                     the rifle's name
///   shot.visible                   the shot card is on the screen
/// Nothing for another name, or when the scene has no bullet camera / no shot recorded.
std::optional<StateValue> cinematicField(Engine& engine, const std::string& name);

/// The report's keys `bulletCamera` and `shot`, null when the scene has nothing for them.
void addCinematicSections(Engine& engine, nlohmann::ordered_json& report);

}  // namespace tl

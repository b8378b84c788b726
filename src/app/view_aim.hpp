// Turning the player's view at a named object, as a script's aim line and its replay do.
#pragma once

#include <string>

#include "platform/scene/scene.hpp"

namespace tl {

/// Turns the first active view aimer of `scene` at the active object named `target`. False,
/// with why in `error` ("no active object named …", "… has no player view to turn"), otherwise.
bool aimPlayerView(Scene& scene, const std::string& target, std::string& error);

}  // namespace tl

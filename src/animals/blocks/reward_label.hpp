// The reward label: one instance of a label template, created at a kill, with its text replaced.
#pragma once

#include <string_view>

namespace tl {

class Scene;
class SceneObject;

/// Spawns a copy of `labelTemplate` as the template defines it (position, motion and
/// lifetime are the template's) and sets the text of its ScreenText to `text`.
SceneObject& spawnRewardLabel(Scene& scene, const SceneObject& labelTemplate, std::string_view text);

}  // namespace tl

// What the level set-up components share: reading a level flag, switching the scene's objects, its night and lake looks, and the player's place.
#pragma once

#include <span>
#include <string_view>

#include "platform/render/material.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

class Prefs;
class RenderSettings;

/// A level flag is set when it reads exactly 1; absent reads 0.
bool levelFlagSet(const Prefs& prefs, std::string_view key);

/// The scene settings a set-up row asks for.
enum class LevelLook {
    /// Sky, light and fog as the scene has them.
    asAuthored,
    /// Night sky and a dim ambient light; the main light is switched off by the row's objects.
    night,
    /// As night, and fog off.
    nightLake,
    /// Day sky, fog on and a bright ambient light.
    dayLake,
};

/// The ambient light colour of the night looks.
inline constexpr float kNightAmbient[4] = {0.074f, 0.073f, 0.073f, 1.0f};
/// The ambient light colour of the day lake.
inline constexpr float kDayLakeAmbient[4] = {0.64f, 0.665f, 0.687f, 1.0f};

/// Applies `look` with the scene's two skies; `asAuthored` changes nothing.
void applyLevelLook(RenderSettings& settings, LevelLook look, const MaterialRef& skyboxday,
                    const MaterialRef& skyboxnight);

/// The player takes the position and rotation of `point`; nothing happens when either is missing.
void placePlayerAt(SceneObject* player, const SceneObject* point);

/// A field of a set-up component that names an object of its list.
template <class Setup>
using ObjectField = Handle<SceneObject> Setup::*;

/// One row of a set-up table: when `flag` is set, exactly the `active` objects of the
/// component's list are active, the scene takes `look`, and the player stands at `place`.
template <class Setup>
struct FlagRow {
    std::string_view flag;
    std::span<const ObjectField<Setup>> active;
    LevelLook look = LevelLook::asAuthored;
    ObjectField<Setup> place = nullptr;
};

/// Each object of `objects` active exactly when it is one of `active`; missing objects are passed over.
template <class Setup>
void switchObjects(Setup& setup, std::span<const ObjectField<Setup>> objects,
                   std::span<const ObjectField<Setup>> active) {
    for (const ObjectField<Setup> field : objects) {
        SceneObject* object = (setup.*field).get();
        if (!object) continue;
        bool on = false;
        for (const ObjectField<Setup> wanted : active) on = on || wanted == field;
        object->setActive(on);
    }
}

/// Applies every row whose flag is set, in table order (the level screens set one at a
/// time). Returns whether any was. `player` is moved by rows with a place.
template <class Setup>
bool applyFlagRows(Setup& setup, Prefs& prefs, RenderSettings& settings, std::span<const FlagRow<Setup>> rows,
                   std::span<const ObjectField<Setup>> objects, const MaterialRef& skyboxday,
                   const MaterialRef& skyboxnight, SceneObject* player) {
    bool any = false;
    for (const FlagRow<Setup>& row : rows) {
        if (!levelFlagSet(prefs, row.flag)) continue;
        any = true;
        switchObjects(setup, objects, row.active);
        applyLevelLook(settings, row.look, skyboxday, skyboxnight);
        if (row.place) placePlayerAt(player, (setup.*row.place).get());
    }
    return any;
}

}  // namespace tl

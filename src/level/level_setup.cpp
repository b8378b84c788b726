// The looks and the player's place of the level set-up tables.
#include "level/level_setup.hpp"

#include "platform/prefs/prefs.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

namespace {
// Taking the array by reference makes the compiler reject a colour that does not have exactly four
// parts.
Color colorOf(const float (&rgba)[4]) { return {rgba[0], rgba[1], rgba[2], rgba[3]}; }
}  // namespace

bool levelFlagSet(const Prefs& prefs, std::string_view key) { return prefs.getInt(key) == 1; }

void applyLevelLook(RenderSettings& settings, LevelLook look, const MaterialRef& skyboxday,
                    const MaterialRef& skyboxnight) {
    // There is no default case, so a look added to the enum changes nothing until it gets a case
    // here. Nothing is restored either: after a night row, an asAuthored row leaves the night sky
    // in place.
    switch (look) {
        case LevelLook::asAuthored:
            return;
        case LevelLook::night:
        case LevelLook::nightLake:
            settings.setSkyMaterial(skyboxnight);
            settings.setAmbientLight(colorOf(kNightAmbient));
            // Plain night leaves the fog as the scene has it; only the lake variant forces it off.
            if (look == LevelLook::nightLake) settings.setFog(false);
            return;
        case LevelLook::dayLake:
            settings.setSkyMaterial(skyboxday);
            settings.setFog(true);
            settings.setAmbientLight(colorOf(kDayLakeAmbient));
            return;
    }
}

void placePlayerAt(SceneObject* player, const SceneObject* point) {
    if (!player || !point) return;
    player->transform().setPosition(point->transform().position());
    player->transform().setRotation(point->transform().rotation());
}

}  // namespace tl

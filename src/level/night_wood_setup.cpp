// LevelController: every level of the wood is a night hunt; the rocks are cleared for it.
#include "level/night_wood_setup.hpp"

#include <array>

#include "platform/render/render_settings.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

namespace {

using C = LevelController;
using F = ObjectField<C>;

// Prepares the wood for eight night hunts, four of wolves and four of boars. Each row takes its
// animals from the front of kWolves or kBoars; onStart passes the rows and kObjects to
// applyFlagRows, and onGui checks the same flags before offering the goggles button. kObjects also
// drives remapReferences, so an object handle left out of it would not be remapped.
constexpr F kObjects[] = {&C::wolfnight1, &C::wolfnight2, &C::wolfnight3, &C::wolfnight4, &C::wolfnight5,
                          &C::wolfnight6, &C::wolfnight7, &C::boar1,      &C::boar2,      &C::boar3,
                          &C::boar4,      &C::boar5,      &C::boar6,      &C::mainlight,  &C::rocks};
// Order matters: levels take wolves from the front, so moving an entry changes which ones the
// smaller levels use.
constexpr F kWolves[] = {&C::wolfnight1, &C::wolfnight2, &C::wolfnight3, &C::wolfnight4,
                         &C::wolfnight5, &C::wolfnight6, &C::wolfnight7};
constexpr F kBoars[] = {&C::boar1, &C::boar2, &C::boar3, &C::boar4, &C::boar5, &C::boar6};

// count must not exceed the length of the list. The result is a view into the constant arrays, not
// a copy.
constexpr std::span<const F> first(std::span<const F> fields, size_t count) { return fields.first(count); }

// Counts differ from level numbers: Boarlevel5 takes boar1 to boar4, and Wolflevel8 takes all
// seven wolves.
const std::array<FlagRow<C>, 8> kRows = {{
    {"Wolflevel3", first(kWolves, 2), LevelLook::night},
    {"Wolflevel4", first(kWolves, 4), LevelLook::night},
    {"Wolflevel6", first(kWolves, 6), LevelLook::night},
    {"Wolflevel8", first(kWolves, 7), LevelLook::night},
    {"Boarlevel3", first(kBoars, 3), LevelLook::night},
    {"Boarlevel5", first(kBoars, 4), LevelLook::night},
    {"Boarlevel6", first(kBoars, 5), LevelLook::night},
    {"Boarlevel7", first(kBoars, 6), LevelLook::night},
}};

}  // namespace

void LevelController::onStart() {
    applyFlagRows<C>(*this, prefs(), context().service<RenderSettings>(), kRows, kObjects, skyboxday, skyboxnight,
                     nullptr);
}

void LevelController::onGui() {
    bool night = false;
    for (const FlagRow<C>& row : kRows) night = night || levelFlagSet(prefs(), row.flag);
    Rect button = buttonRect(originalWidth);
    // The tall button of the sixth boar level is the scene's own art.
    if (levelFlagSet(prefs(), "Boarlevel6")) button = {originalWidth - 150.0f, 240.0f, 116.0f, 155.0f};
    nightVisionControl(night, true, button);
}

void LevelController::remapReferences(const CloneMap& map) {
    NightVisionSwitch::remapReferences(map);
    for (const F field : kObjects) map.remap(this->*field);
}

}  // namespace tl

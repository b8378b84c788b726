// Level_Controller_Snow: the snowfield's animals and stands; its button needs no hint.
#include "level/snow_setup.hpp"

#include <array>

#include "platform/render/render_settings.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

namespace {

using C = Level_Controller_Snow;
using F = ObjectField<C>;

// Sets up the snowfield for two stag and two wolf levels, each row also naming the point object of
// its animal. onStart gives the rows, the animals and the player object to applyFlagRows, while
// onGui offers the goggles without looking at the flags.
constexpr F kObjects[] = {&C::Stag1, &C::Stag2, &C::Stag3, &C::Stag4, &C::Wolf1,
                          &C::Wolf2, &C::Wolf3, &C::Wolf4, &C::Wolf5, &C::Wolf6};
// Walked only by remapReferences; these stay out of kObjects, the list that onStart passes on.
constexpr F kPoints[] = {&C::stagcampoint, &C::WolfCamPoint, &C::playerTransform};

constexpr F kStags[] = {&C::Stag1, &C::Stag2, &C::Stag3, &C::Stag4};
// Five wolves for level 5: Wolf5 is left out and Wolf6 takes part.
constexpr F kWolves5[] = {&C::Wolf1, &C::Wolf2, &C::Wolf3, &C::Wolf4, &C::Wolf6};
constexpr F kWolves7[] = {&C::Wolf1, &C::Wolf2, &C::Wolf3, &C::Wolf4, &C::Wolf5, &C::Wolf6};

constexpr std::span<const F> first(std::span<const F> fields, size_t count) { return fields.first(count); }
constexpr LevelLook kKeep = LevelLook::asAuthored;

const std::array<FlagRow<C>, 4> kRows = {{
    {"Staglevel1", first(kStags, 2), kKeep, &C::stagcampoint},
    {"Staglevel6", kStags, kKeep, &C::stagcampoint},
    {"Wolflevel5", kWolves5, kKeep, &C::WolfCamPoint},
    {"Wolflevel7", kWolves7, kKeep, &C::WolfCamPoint},
}};

}  // namespace

void Level_Controller_Snow::onStart() {
    // The goggles start off, whatever value the component came with.
    nightmode = false;
    applyFlagRows<C>(*this, prefs(), context().service<RenderSettings>(), kRows, kObjects, nullptr, nullptr,
                     playerTransform.get());
}

// With night fixed to true, only gameover hides the button.
void Level_Controller_Snow::onGui() { nightVisionControl(true, false, buttonRect(originalWidth)); }

void Level_Controller_Snow::remapReferences(const CloneMap& map) {
    NightVisionSwitch::remapReferences(map);
    for (const F field : kObjects) map.remap(this->*field);
    for (const F field : kPoints) map.remap(this->*field);
}

}  // namespace tl

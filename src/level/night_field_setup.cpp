// Level_2_Controller: every level of the field is a night hunt.
#include "level/night_field_setup.hpp"

#include <array>

#include "platform/render/render_settings.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

namespace {

using C = Level_2_Controller;
using F = ObjectField<C>;

// Sets up the open field for one of six night hunts, three of rabbits and three of eagles. A row
// of kRows ties a preference flag to the animals of that level; onStart hands the rows and the
// full object list to applyFlagRows, and onGui reads the same flags to decide whether the goggles
// button is offered. The lists hold member pointers, resolved with this->*field. remapReferences
// walks kObjects too, so a new object handle has to be added here to be remapped.
constexpr F kObjects[] = {&C::mainlight, &C::Rabbit1, &C::Rabbit2, &C::Rabbit3, &C::Rabbit4, &C::Rabbit5,
                          &C::Rabbit6,   &C::Rabbit7, &C::Rabbit8, &C::Eagle1,  &C::Eagle2,  &C::Eagle3,
                          &C::Eagle4,    &C::Eagle5,  &C::Eagle6,  &C::Eagle7,  &C::Eagle8,  &C::Eagle9,
                          &C::Eagle10};

constexpr F kRabbits3[] = {&C::Rabbit1, &C::Rabbit2, &C::Rabbit3};
constexpr F kRabbits5[] = {&C::Rabbit1, &C::Rabbit2, &C::Rabbit3, &C::Rabbit6, &C::Rabbit8};
constexpr F kRabbits8[] = {&C::Rabbit1, &C::Rabbit2, &C::Rabbit3, &C::Rabbit4,
                           &C::Rabbit5, &C::Rabbit6, &C::Rabbit7, &C::Rabbit8};
constexpr F kEagles5[] = {&C::Eagle1, &C::Eagle2, &C::Eagle5, &C::Eagle7, &C::Eagle9};
// The number is the level, not a head count: level 6 lists seven eagles and level 8 all ten.
constexpr F kEagles6[] = {&C::Eagle2, &C::Eagle3, &C::Eagle5, &C::Eagle6, &C::Eagle7, &C::Eagle9, &C::Eagle10};
constexpr F kEagles8[] = {&C::Eagle1, &C::Eagle2, &C::Eagle3, &C::Eagle4, &C::Eagle5,
                          &C::Eagle6, &C::Eagle7, &C::Eagle8, &C::Eagle9, &C::Eagle10};

const std::array<FlagRow<C>, 6> kRows = {{
    {"RabbitLevel3", kRabbits3, LevelLook::night},
    {"RabbitLevel5", kRabbits5, LevelLook::night},
    {"RabbitLevel8", kRabbits8, LevelLook::night},
    {"Eaglelevel5", kEagles5, LevelLook::night},
    {"Eaglelevel6", kEagles6, LevelLook::night},
    {"Eaglelevel8", kEagles8, LevelLook::night},
}};

}  // namespace

void Level_2_Controller::onStart() {
    applyFlagRows<C>(*this, prefs(), context().service<RenderSettings>(), kRows, kObjects, nullptr, skyboxnight,
                     nullptr);
}

void Level_2_Controller::onGui() {
    bool night = false;
    // One set flag is enough, and once it is found the remaining flags are no longer read.
    for (const FlagRow<C>& row : kRows) night = night || levelFlagSet(prefs(), row.flag);
    nightVisionControl(night, true, buttonRect(originalWidth));
}

void Level_2_Controller::remapReferences(const CloneMap& map) {
    NightVisionSwitch::remapReferences(map);
    for (const F field : kObjects) map.remap(this->*field);
}

}  // namespace tl

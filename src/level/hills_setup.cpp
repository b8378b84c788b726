// WolfInstantiate: the hills' animals and the lookout of each level.
#include "level/hills_setup.hpp"

#include <array>

#include "platform/render/render_settings.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

namespace {

using C = WolfInstantiate;
using F = ObjectField<C>;

// The level set-up is data: member pointers name the handles, kRows ties a stored flag to the
// animals and the lookout of its level, and onStart hands both tables to applyFlagRows. This list
// holds every animal field and also drives remapReferences, so a new animal has to be added here
// as well as to its rows.
constexpr F kObjects[] = {&C::wolf1,   &C::wolf2,   &C::wolf3,   &C::boar1,   &C::boar2,   &C::boar3,   &C::boar4,
                          &C::boar5,   &C::boar6,   &C::boar7,   &C::boar8,   &C::eagle1,  &C::eagle2,  &C::eagle3,
                          &C::eagle4,  &C::eagle5,  &C::eagle6,  &C::eagle7,  &C::eagle8,  &C::eagle9,  &C::eagle10,
                          &C::eagle11, &C::eagle12};
// Kept apart from kObjects: these handles are remapped but not passed on as level objects.
constexpr F kPoints[] = {&C::wolfcampoint, &C::BoarCamPoint1, &C::BoarCamPoint2, &C::eagle1campoint,
                         &C::eagle1campoint2, &C::player};

constexpr F kWolves[] = {&C::wolf1, &C::wolf2, &C::wolf3};
// Order matters: rows take the first 2, 3, 5 or 8 entries.
constexpr F kBoars[] = {&C::boar1, &C::boar2, &C::boar3, &C::boar4, &C::boar5, &C::boar6, &C::boar7, &C::boar8};
// Not a run from the start of the eagle list, so it is spelled out: 1, 2, 11 and 12.
constexpr F kEagles1[] = {&C::eagle1, &C::eagle2, &C::eagle11, &C::eagle12};
constexpr F kEagles3[] = {&C::eagle6, &C::eagle7, &C::eagle8, &C::eagle9, &C::eagle10, &C::eagle11};
constexpr F kEagles4[] = {&C::eagle1, &C::eagle2,  &C::eagle3,  &C::eagle8,
                          &C::eagle9, &C::eagle10, &C::eagle11, &C::eagle12};
// In number order, so that its first four entries serve "Eaglelevel2" and the whole list serves
// "Eaglelevel7".
constexpr F kEagles7[] = {&C::eagle1, &C::eagle2, &C::eagle3, &C::eagle4,  &C::eagle5,  &C::eagle6,
                          &C::eagle7, &C::eagle8, &C::eagle9, &C::eagle10, &C::eagle11, &C::eagle12};

// Returns a view into the static array, not a copy; count must not exceed the array's size.
constexpr std::span<const F> first(std::span<const F> fields, size_t count) { return fields.first(count); }
constexpr LevelLook kKeep = LevelLook::asAuthored;

// The last column is the lookout for the level. The array size is written out, so a twelfth row
// needs it raised.
const std::array<FlagRow<C>, 11> kRows = {{
    {"Wolflevel1", first(kWolves, 2), kKeep, &C::wolfcampoint},
    {"Wolflevel2", first(kWolves, 3), kKeep, &C::wolfcampoint},
    {"Boarlevel1", first(kBoars, 2), kKeep, &C::BoarCamPoint1},
    {"Boarlevel2", first(kBoars, 3), kKeep, &C::BoarCamPoint1},
    {"Eaglelevel1", kEagles1, kKeep, &C::eagle1campoint},
    {"Eaglelevel2", first(kEagles7, 4), kKeep, &C::eagle1campoint},
    {"Boarlevel4", first(kBoars, 5), kKeep, &C::BoarCamPoint1},
    {"Eaglelevel3", kEagles3, kKeep, &C::eagle1campoint2},
    {"Boarlevel8", first(kBoars, 8), kKeep, &C::BoarCamPoint1},
    {"Eaglelevel4", kEagles4, kKeep, &C::eagle1campoint2},
    {"Eaglelevel7", kEagles7, kKeep, &C::eagle1campoint2},
}};

}  // namespace

void WolfInstantiate::onStart() {
    // The player goes along because these rows name a place to stand.
    applyFlagRows<C>(*this, prefs(), context().service<RenderSettings>(), kRows, kObjects, skyboxday, skyboxnight,
                     player.get());
}

void WolfInstantiate::remapReferences(const CloneMap& map) {
    for (const F field : kObjects) map.remap(this->*field);
    for (const F field : kPoints) map.remap(this->*field);
}

}  // namespace tl

// StagInstantiate: the meadow's animals and the stand of each level.
#include "level/meadow_setup.hpp"

#include <array>

#include "platform/render/render_settings.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

namespace {

using C = StagInstantiate;
using F = ObjectField<C>;

// The order matters, because kRows picks animals by position: the first two entries are Stag1 and
// Stag2.
constexpr F kStags[] = {&C::Stag1, &C::Stag2, &C::Stag3, &C::Stag4, &C::Stag5,
                        &C::Stag6, &C::Stag7, &C::Stag8, &C::Stag9, &C::Stag10};
// This list begins at Rabbit0, so a position equals the rabbit's number: the first five are
// Rabbit0 to Rabbit4.
constexpr F kRabbits[] = {&C::Rabbit0, &C::Rabbit1, &C::Rabbit2, &C::Rabbit3, &C::Rabbit4, &C::Rabbit5,
                          &C::Rabbit6, &C::Rabbit7, &C::Rabbit8, &C::Rabbit9, &C::Rabbit10};
// switchObjects touches only what is listed here. An animal that a row names but this list lacks
// would keep whatever state the scene gave it.
constexpr F kObjects[] = {&C::Stag1,   &C::Stag2,   &C::Stag3,   &C::Stag4,   &C::Stag5,   &C::Stag6,   &C::Stag7,
                          &C::Stag8,   &C::Stag9,   &C::Stag10,  &C::Rabbit0, &C::Rabbit1, &C::Rabbit2, &C::Rabbit3,
                          &C::Rabbit4, &C::Rabbit5, &C::Rabbit6, &C::Rabbit7, &C::Rabbit8, &C::Rabbit9, &C::Rabbit10};
// Kept apart from kObjects so that switching animals cannot turn off a stand or the player; this
// list serves remapReferences alone.
constexpr F kPoints[] = {&C::campoint1, &C::campoint2, &C::Rabbitcampoint, &C::Rabbitcampoint2, &C::player};

// Written out because Stag7 and Stag9 are left out, which a slice of kStags cannot express.
constexpr F kStags4[] = {&C::Stag1, &C::Stag2, &C::Stag3, &C::Stag4, &C::Stag5, &C::Stag6, &C::Stag8, &C::Stag10};
constexpr F kRabbits2[] = {&C::Rabbit0, &C::Rabbit4, &C::Rabbit5, &C::Rabbit6, &C::Rabbit7};

// As with any span, the count must not exceed the number of fields.
constexpr std::span<const F> first(std::span<const F> fields, size_t count) { return fields.first(count); }
constexpr std::span<const F> from(std::span<const F> fields, size_t start) { return fields.subspan(start); }
constexpr LevelLook kKeep = LevelLook::asAuthored;

// The spans point into the constant arrays above, which live as long as the program. If two flags
// were set, the later row would decide both the animals and the stand.
const std::array<FlagRow<C>, 8> kRows = {{
    {"Staglevel3", first(kStags, 2), kKeep, &C::campoint1},
    {"Staglevel4", kStags4, kKeep, &C::campoint1},
    {"Staglevel7", first(kStags, 8), kKeep, &C::campoint2},
    {"RabbitLevel1", first(kRabbits, 2), kKeep, &C::Rabbitcampoint},
    {"RabbitLevel2", kRabbits2, kKeep, &C::Rabbitcampoint2},
    {"RabbitLevel4", first(kRabbits, 5), kKeep, &C::Rabbitcampoint},
    {"RabbitLevel6", from(kRabbits, 2), kKeep, &C::Rabbitcampoint2},
    {"RabbitLevel7", kRabbits, kKeep, &C::Rabbitcampoint2},
}};

}  // namespace

void StagInstantiate::onStart() {
    context().setTimeScale(1.0f);
    // Both skies are null because each row keeps the authored look; a row with a night or day look
    // would need real materials here. With no flag set, animals and player stay as the scene has
    // them.
    applyFlagRows<C>(*this, prefs(), context().service<RenderSettings>(), kRows, kObjects, nullptr, nullptr,
                     player.get());
}

// A handle field added to the class must also join one of these two lists, or it will not be
// remapped.
void StagInstantiate::remapReferences(const CloneMap& map) {
    for (const F field : kObjects) map.remap(this->*field);
    for (const F field : kPoints) map.remap(this->*field);
}

}  // namespace tl

// DuckLevelController: day and night at the lake; the night levels offer the goggles.
#include "level/lake_setup.hpp"

#include <array>
#include <string_view>

#include "platform/render/render_settings.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

namespace {

using C = DuckLevelController;
using F = ObjectField<C>;

// Besides the animals this list holds the main light and the two tree groups, so a row decides the
// lighting and scenery of its level too. onStart passes the list to applyFlagRows together with
// kRows, and remapReferences walks it again; a handle left out here would miss both.
constexpr F kObjects[] = {&C::Duck1,  &C::Duck2,  &C::Duck3,  &C::Duck4,    &C::Duck5,    &C::Duck6,
                          &C::Duck7,  &C::Duck8,  &C::Duck9,  &C::Duck10,   &C::Duck11,   &C::Duck12,
                          &C::Stag1,  &C::Stag2,  &C::Stag3,  &C::Stag4,    &C::Stag5,    &C::Stag6,
                          &C::Stag7,  &C::mainlight, &C::DuckTree, &C::StagTree};

// The day lists name mainlight and DuckTree; the night lists name StagTree and leave the light
// out.
constexpr F kDucks1[] = {&C::mainlight, &C::Duck1, &C::Duck2, &C::Duck3, &C::DuckTree};
constexpr F kDucks2[] = {&C::mainlight, &C::Duck1, &C::Duck2, &C::Duck3, &C::Duck4, &C::DuckTree};
constexpr F kStags2[] = {&C::Stag1, &C::Stag2, &C::Stag3, &C::Stag4, &C::StagTree};
constexpr F kStags5[] = {&C::Stag1, &C::Stag2, &C::Stag3, &C::Stag4, &C::Stag5, &C::StagTree};
constexpr F kDucks3[] = {&C::mainlight, &C::Duck1, &C::Duck2, &C::Duck3, &C::Duck4, &C::Duck5, &C::Duck6, &C::DuckTree};
constexpr F kStags8[] = {&C::Stag1, &C::Stag2, &C::Stag3, &C::Stag4, &C::Stag5, &C::Stag6, &C::Stag7, &C::StagTree};
// A duck level at night: it takes StagTree and no main light, like the stag levels.
constexpr F kDucks4[] = {&C::Duck1, &C::Duck2, &C::Duck3, &C::Duck4, &C::StagTree};
// The numbers jump from 3 to 10, so six ducks take part.
constexpr F kDucks5[] = {&C::Duck1, &C::Duck2, &C::Duck3, &C::Duck10, &C::Duck11, &C::Duck12, &C::StagTree};
// Ten ducks: 7 and 8 are left out.
constexpr F kDucks6[] = {&C::mainlight, &C::Duck1, &C::Duck2,  &C::Duck3,  &C::Duck4,  &C::Duck5,
                         &C::Duck6,     &C::Duck9, &C::Duck10, &C::Duck11, &C::Duck12, &C::DuckTree};
// Starts at 3 and ends at 10, which makes eight ducks.
constexpr F kDucks7[] = {&C::Duck3, &C::Duck4, &C::Duck5, &C::Duck6, &C::Duck7, &C::Duck8, &C::Duck9, &C::Duck10,
                         &C::StagTree};
constexpr F kDucks8[] = {&C::Duck1, &C::Duck2, &C::Duck3,  &C::Duck4,  &C::Duck5,  &C::Duck6,   &C::Duck7,
                         &C::Duck8, &C::Duck9, &C::Duck10, &C::Duck11, &C::Duck12, &C::StagTree};

// The look in the third column has to agree with the light and trees in the list beside it. A new
// nightLake row also needs its flag in kNightFlags, which is a separate list, or the goggles would
// not count that level as night.
const std::array<FlagRow<C>, 11> kRows = {{
    {"Ducklevel1", kDucks1, LevelLook::dayLake},
    {"Ducklevel2", kDucks2, LevelLook::dayLake},
    {"Staglevel2", kStags2, LevelLook::nightLake},
    {"Staglevel5", kStags5, LevelLook::nightLake},
    {"Ducklevel3", kDucks3, LevelLook::dayLake},
    {"Staglevel8", kStags8, LevelLook::nightLake},
    {"Ducklevel4", kDucks4, LevelLook::nightLake},
    {"Ducklevel5", kDucks5, LevelLook::nightLake},
    {"Ducklevel6", kDucks6, LevelLook::dayLake},
    {"Ducklevel7", kDucks7, LevelLook::nightLake},
    {"Ducklevel8", kDucks8, LevelLook::nightLake},
}};

/// The flags whose levels are dark enough for the goggles; "Ducklevel1Night" comes from the map.
constexpr std::string_view kNightFlags[] = {"Staglevel8", "Staglevel5", "Staglevel2", "Ducklevel1Night",
                                            "Ducklevel4", "Ducklevel5", "Ducklevel7", "Ducklevel8"};

}  // namespace

void DuckLevelController::onStart() {
    // No row here names a lookout, so no player is passed.
    applyFlagRows<C>(*this, prefs(), context().service<RenderSettings>(), kRows, kObjects, skyboxday, skyboxnight,
                     nullptr);
}

void DuckLevelController::onGui() {
    bool night = false;
    // One set flag is enough. Once night is true, the short circuit skips the remaining preference
    // reads; with none set, all eight are read in every GUI pass.
    for (const std::string_view flag : kNightFlags) night = night || levelFlagSet(prefs(), flag);
    nightVisionControl(night, true, buttonRect(originalWidth));
}

void DuckLevelController::remapReferences(const CloneMap& map) {
    // This override replaces the one in NightVisionSwitch, so that one is called explicitly;
    // otherwise the references it handles would not be remapped.
    NightVisionSwitch::remapReferences(map);
    for (const F field : kObjects) map.remap(this->*field);
}

}  // namespace tl

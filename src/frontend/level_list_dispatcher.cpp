// LevelsChoice: one level list on show, every level flag down.
#include "frontend/level_list_dispatcher.hpp"

#include <array>

#include "core/animal.hpp"
#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

// Slot i of the array is compared with the stored animal's index, so the array must keep that
// order. A stored 2 turns wolflevel on and the other five off; a handle that yields null is passed
// over.
void LevelsChoice::onStart() {
    const std::array<SceneObject*, kAnimalCount> screens{staglevel.get(), rabbitlevel.get(), wolflevel.get(),
                                                         boarlevel.get(), eaglelevel.get(),  ducklevel.get()};
    if (const auto shown = animalFromIndex(prefs().getInt(keys::selectedAnimal))) {
        for (int i = 0; i < kAnimalCount; ++i) {
            if (SceneObject* screen = screens[static_cast<size_t>(i)]) screen->setActive(i == animalIndex(*shown));
        }
    }
    clearAnimalLevelFlags(prefs());
}

// Each handle is passed on by name, so a screen handle added to the class needs its own line here.
void LevelsChoice::remapReferences(const CloneMap& map) {
    map.remap(staglevel);
    map.remap(rabbitlevel);
    map.remap(wolflevel);
    map.remap(boarlevel);
    map.remap(eaglelevel);
    map.remap(ducklevel);
}

}  // namespace tl

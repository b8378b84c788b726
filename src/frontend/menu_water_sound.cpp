// waterSound: the source on or off from "FX", once, when the scene starts.
#include "frontend/menu_water_sound.hpp"

#include "core/progress.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/clone_map.hpp"

namespace tl {

void waterSound::onStart() {
    if (AudioSource* water = source.get()) water->setEnabled(effectsOn(prefs()));
}

void waterSound::remapReferences(const CloneMap& map) { map.remap(source); }

}  // namespace tl

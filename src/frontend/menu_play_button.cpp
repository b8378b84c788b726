// PlayButton: effects on at start, the animal choice on press.
#include "frontend/menu_play_button.hpp"

#include "core/pref_keys.hpp"
#include "frontend/menu_transition.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

// Unconditionally: a scene with a play button always starts with effects on.
void PlayButton::onStart() {
    prefs().setInt(keys::fx, keys::kOn);
    context().setTimeScale(1.0f);
}

void PlayButton::PlayGame() { closeAndLoad(*this, transition, kScene, kLeaveDelay); }

void PlayButton::remapReferences(const CloneMap& map) { map.remap(transition); }

}  // namespace tl

// SoundOnEnable: plays the object's audio source when the object is switched on.
#include "level/sound_on_enable.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

void SoundOnEnable::onEnable() {
    if (auto* source = object().getComponent<AudioSource>()) source->play();
}

}  // namespace tl

// Listener registration with the audio system.
#include "platform/audio/audio_listener.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

void AudioListener::onEnable() { context().service<AudioSystem>().addListener(*this); }

void AudioListener::onDisable() {
    if (AudioSystem* audio = context().findService<AudioSystem>()) audio->removeListener(*this);
}

}  // namespace tl

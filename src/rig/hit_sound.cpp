// AS_SoundOnHit: one random hit sound, slowed down with the bullet camera's slow motion.
#include "rig/hit_sound.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

namespace {
// Applies to the first pitch only: at a time scale of 0.2 the sound starts at 0.5, then `onUpdate`
// writes the plain scale.
constexpr float kLowestStartPitch = 0.5f;
}  // namespace

void AS_SoundOnHit::onWake() {
    if (!object().getComponent<AudioSource>()) object().addComponent<AudioSource>();
}

void AS_SoundOnHit::onStart() {
    AudioSource* source = object().getComponent<AudioSource>();
    // Leaving here keeps `audiosource` unset, so `onUpdate` has nothing to pitch.
    if (!source || Sounds.empty()) return;
    audiosource = source;
    source->pitch = std::max(time().timeScale, kLowestStartPitch);
    // The upper bound has to be exclusive for the pick to stay a valid index.
    const int pick = random().range(0, static_cast<int>(Sounds.size()));
    source->playOneShot(Sounds[static_cast<size_t>(pick)], 1.0f);
}

void AS_SoundOnHit::onUpdate() {
    if (AudioSource* source = audiosource.get(); source && !Sounds.empty()) source->pitch = time().timeScale;
}

}  // namespace tl

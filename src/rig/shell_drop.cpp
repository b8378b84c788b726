// ShellDrop: landing sound and effect of a spent shell.
#include "rig/shell_drop.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace tl {

// Waking ensures an audio source but keeps its handle only if there are sounds, and that handle
// gates both the pitch update and the landing sound. Each collision start plays one random clip
// and, independently, spawns the effect, so a bouncing shell repeats both.
void ShellDrop::onWake() {
    AudioSource* source = object().getComponent<AudioSource>();
    if (!source) source = &object().addComponent<AudioSource>();
    if (!Sounds.empty()) audiosource = source;
}

void ShellDrop::onUpdate() {
    if (AudioSource* source = audiosource.get()) source->pitch = time().timeScale;
}

void ShellDrop::onCollisionBegin(const Collision&) {
    if (AudioSource* source = audiosource.get(); source && !Sounds.empty()) {
        source->playOneShot(Sounds[static_cast<size_t>(random().range(0, static_cast<int>(Sounds.size())))]);
    }
    if (SceneObject* effect = ParticleHit.get()) {
        const Transform& at = transform();
        // Only the spawned copy gets the delayed destroy; `ParticleHit` stays available for the
        // next landing.
        scene().destroy(scene().spawn(*effect, at.position(), at.rotation()), kEffectLifetime);
    }
}

void ShellDrop::remapReferences(const CloneMap& map) {
    map.remap(audiosource);
    map.remap(ParticleHit);
}

}  // namespace tl

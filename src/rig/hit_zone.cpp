// AS_BulletHiter: root object default, the temporary hit-sound object.
#include "rig/hit_zone.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/scene.hpp"
#include "rig/hit_sound.hpp"

namespace tl {

void AS_BulletHiter::onWake() {
    // Fills the gap only, so a root set by the scene is kept.
    if (!RootObject) RootObject = &object();
}

void AS_BulletHiter::remapReferences(const CloneMap& map) {
    map.remap(ParticleHit);
    map.remap(RootObject);
}

void AS_BulletHiter::OnHit(const RayHit&, AS_Bullet&) {}

void AS_BulletHiter::AddAudio(const Vec3& point) {
    SceneObject& sound = scene().createObject("SoundHit");
    sound.transform().setPosition(point);
    sound.addComponent<AudioSource>();
    auto& player = sound.addComponent<AS_SoundOnHit>();
    // The list must be in place before the player's `onStart`, which makes the pick; an empty list
    // plays nothing.
    player.Sounds = Sounds;
    // The object is scheduled for removal here, so callers keep no handle and have nothing to
    // clean up.
    scene().destroy(sound, kSoundLifetime);
}

}  // namespace tl

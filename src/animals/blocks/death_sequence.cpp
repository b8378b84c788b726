// The death sequence.
#include "animals/blocks/death_sequence.hpp"

#include <string>

#include "animals/blocks/reward_label.hpp"
#include "core/pref_keys.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/body_hit_zone.hpp"

namespace tl {

// Carries out an animal's death once and switches off its collider if asked. playDeath returns
// true only to the call that performs the death, and records it in the caller's two flags.
// switchOffCollider prefers a collider on the animated object itself; only without one does it
// turn to the body zones, and there it leaves zones with a different name on.
void switchOffCollider(SceneObject& animated) {
    if (auto* own = animated.getComponent<Collider>()) {
        own->setEnabled(false);
        return;
    }
    for (Hit_Body* zone : animated.getComponentsInChildren<Hit_Body>()) {
        if (zone->object().name() != animated.name()) continue;
        if (auto* collider = zone->object().getComponent<Collider>()) collider->setEnabled(false);
    }
}

bool playDeath(Component& behaviour, const DeathSteps& steps, bool& alive, bool& death) {
    if (!steps.logLine.empty()) behaviour.log().info(steps.logLine);
    // The flag is lowered further down, so a second call ends here without another label, sound or
    // count; the log line above is written even then.
    if (!alive) return false;
    if (steps.labelTemplate) spawnRewardLabel(behaviour.scene(), *steps.labelTemplate, steps.labelText);
    if (steps.sound && behaviour.prefs().getInt(keys::fx) == keys::kOn) {
        if (auto* source = behaviour.object().getComponent<AudioSource>()) source->playOneShot(steps.sound);
    }
    behaviour.object().setTag("deadbody");
    if (steps.animated) {
        if (auto* clips = steps.animated->getComponent<ClipPlayer>()) clips->play(steps.deathClip);
        if (steps.colliderOff) switchOffCollider(*steps.animated);
    }
    alive = false;
    if (steps.counter) ++*steps.counter;
    death = true;
    return true;
}

}  // namespace tl

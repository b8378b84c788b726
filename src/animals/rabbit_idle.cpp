// Rabbit_Idle.
#include "animals/rabbit_idle.hpp"

#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/rabbit_boar_death.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

// Keeps a sitting rabbit idling until a hit on its name is found, then plays the shared small-game
// death. The start step must run first, because the hit test compares against the `objname` taken
// here. The name comes from the behaviour's own object, while the clips play on `Myself`.
void Rabbit_Idle::onStart() {
    animstatus = true;
    death = false;
    objname = object().name();
}

void Rabbit_Idle::onUpdate() {
    if (gameover() || death) return;
    // A hit ends the frame, so `sit` cannot fade the idle clip over the death clip just started.
    if (checkHit()) return;
    sit();
}

bool Rabbit_Idle::checkHit() {
    if (!sharedNameHit(objname)) return false;
    playDeath(*this, smallGameDeath(Myself.get(), deathsound), animstatus, death);
    return true;
}

void Rabbit_Idle::sit() {
    if (!Myself) return;
    if (auto* clips = Myself->getComponent<ClipPlayer>()) clips->crossFade(kIdleClip, kIdleFade);
}

void Rabbit_Idle::remapReferences(const CloneMap& map) { remapHandles(map, Myself, player); }

}  // namespace tl

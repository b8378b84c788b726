// BoarController_Idle.
#include "animals/boar_idle.hpp"

#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/rabbit_boar_death.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

void BoarController_Idle::onStart() {
    death = false;
    animstate = true;
    // Ground following, the idle clip and the death steps all go through `myTransform`, so it has
    // to be set before the first update.
    myTransform = &object();
    transformname = object().name();
}

void BoarController_Idle::onUpdate() {
    // Done before the run and death tests, so the boar stays on the terrain while the run is not
    // live and after it has died.
    ground_.follow(context(), myTransform.get());
    if (gameover() || death) return;
    if (!sharedNameHit(transformname)) {
        stand();
        return;
    }
    // `playDeath` clears `animstate` and sets `death`, so the next update returns early and the
    // sequence runs once.
    if (animstate) playDeath(*this, smallGameDeath(myTransform.get(), deathsound), animstate, death);
}

void BoarController_Idle::stand() {
    if (!myTransform) return;
    if (auto* clips = myTransform->getComponent<ClipPlayer>()) clips->play(kIdleClip);
}

void BoarController_Idle::remapReferences(const CloneMap& map) { remapHandles(map, myTransform, player); }

}  // namespace tl

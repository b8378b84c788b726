// SmallGamePatrol: the patrolling rabbit's and boar's frame.
#include "animals/rabbit_boar_patrol.hpp"

#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/rabbit_boar_death.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

// Drives one frame of a patrolling animal: the ground, then the hit test, then the patrol. Ground
// following comes before the early returns, so a carcass is still kept on the terrain. A frame
// with a hit ends there, which keeps the patrol's clips from replacing the death clip.
void SmallGamePatrol::onUpdate() {
    ground_.follow(context(), myTransform.get());
    if (gameover() || death) return;
    if (checkHit()) return;
    if (animstate) patrol(*this, plan(), Mover::of(myTransform.get(), rotationSpeed, time().deltaTime));
}

bool SmallGamePatrol::checkHit() {
    if (!sharedNameHit(transformname)) return false;
    playDeath(*this, smallGameDeath(myTransform.get(), deathsound), animstate, death);
    return true;
}

void SmallGamePatrol::remapReferences(const CloneMap& map) {
    remapHandles(map, starttarget, target2, target3, target4, myTransform, player);
}

}  // namespace tl

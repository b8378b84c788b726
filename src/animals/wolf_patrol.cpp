// Wolf_Controller_New.
#include "animals/wolf_patrol.hpp"

#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/waypoint_patrol.hpp"
#include "animals/predator_bite.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

namespace {

// Each frame the wolf follows the ground, tests for a hit and patrols only if it did not die. No
// alarm flag exists here, so a shot that misses changes nothing in its route. The name stored by
// onStart ties a hit to this wolf.
constexpr PatrolPlan kPatrol{"walk", "idleNormal", "howl", {3.0f, 2.8f, 3.0f, 2.8f, 2.0f}};
constexpr std::string_view kDeathClip = "death";

}  // namespace

void Wolf_Controller_New::onStart() {
    death = false;
    animstate = true;
    if (myTransform) transformname = myTransform->name();
}

void Wolf_Controller_New::onUpdate() {
    ground_.follow(context(), myTransform.get());
    if (gameover() || death) return;
    // Leaves before the patrol, which would otherwise move the wolf in the frame of its death.
    if (checkHit()) return;
    patrol(*this, kPatrol, mover());
}

bool Wolf_Controller_New::checkHit() {
    if (!sharedNameHit(transformname) || !animstate) return false;
    // The result is playDeath's own, so the patrol is skipped only when that call reports true.
    return playDeath(*this, predatorDeath(myTransform.get(), deathsound, kDeathClip), animstate, death);
}

Mover Wolf_Controller_New::mover() const { return Mover::of(myTransform.get(), rotationSpeed, time().deltaTime); }

void Wolf_Controller_New::remapReferences(const CloneMap& map) {
    remapHandles(map, starttarget, target2, target3, target4, myTransform, player);
}

}  // namespace tl

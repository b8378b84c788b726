// Wolf_Idle.
#include "animals/wolf_idle.hpp"

#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/shot_alarm.hpp"
#include "animals/predator_bite.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

namespace {
// This wolf has no patrol and no attack: each frame it follows the ground and, while it lives and
// the game goes on, tests for a hit by its stored name. A hit starts the death clip and sound
// through playDeath, which is given both state flags.
constexpr std::string_view kDeathClip = "death";
}  // namespace

Routine Wolf_Idle::Waitlook() { return alarmAfter(bulletfire, attackmode, waittime); }

void Wolf_Idle::onStart() {
    attacknumber = 1.0f;
    bulletfire = false;
    death = false;
    animstate = true;
    attackmode = false;
    if (myTransform) transformname = myTransform->name();
}

void Wolf_Idle::onUpdate() {
    ground_.follow(context(), myTransform.get());
    if (gameover() || death) return;
    checkHit();
}

void Wolf_Idle::checkHit() {
    if (!sharedNameHit(transformname) || !animstate) return;
    playDeath(*this, predatorDeath(myTransform.get(), deathsound, kDeathClip), animstate, death);
}

// These two are the only handles of the class, so they are all that a clone has to remap.
void Wolf_Idle::remapReferences(const CloneMap& map) { remapHandles(map, myTransform, player); }

}  // namespace tl

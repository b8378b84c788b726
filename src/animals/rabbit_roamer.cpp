// Rabbit_Controller.
#include "animals/rabbit_roamer.hpp"

#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/tag_path_roaming.hpp"
#include "animals/rabbit_boar_death.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

// Sends the rabbit round its tagged stops and ends the roaming when its name is hit. The start
// step resets the flags, takes the hit key and begins the tour, which the update then advances by
// one step per live frame. `Myself` is kept on the ground even after death or the end of the run.
void Rabbit_Controller::onStart() {
    point = 0;
    runattack1 = true;
    runattack2 = false;
    animstatus = true;
    death = false;
    objname = object().name();
    startRoaming(*this, kTravelClip);
}

void Rabbit_Controller::onUpdate() {
    ground_.follow(context(), Myself.get());
    if (gameover() || death) return;
    if (checkHit()) return;
    roamStep(*this, kTravelClip);
}

bool Rabbit_Controller::checkHit() {
    if (!sharedNameHit(objname)) return false;
    playDeath(*this, smallGameDeath(Myself.get(), deathsound), animstatus, death);
    return true;
}

Routine Rabbit_Controller::waitfordeath() {
    co_await wait(3.0f);
    // Read after the wait, not when the routine begins, so a change of the flag within the 3 s
    // decides the outcome.
    if (animstatus) {
        GUI_ControllerState::missionfailed = true;
        context().setTimeScale(0.0f);
    }
}

void Rabbit_Controller::remapReferences(const CloneMap& map) {
    remapHandles(map, Myself, player, myplayer, attackpoint1, attackpoint);
}

}  // namespace tl

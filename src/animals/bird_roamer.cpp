// RoamingBird: the roaming duck's and eagle's frame.
#include "animals/bird_roamer.hpp"

#include "animals/bird_fall.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/tag_path_roaming.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

// Flies the tour of stops until a hit, then hands each frame to fallStep instead. The death flag
// switches between the two, and after the start step nothing here lowers it again. The kill stays
// pending in counter until fallStep adds it on landing.
void RoamingBird::onStart() {
    point = 0;
    counter = true;
    runattack1 = true;
    runattack2 = false;
    animstatus = true;
    death = false;
    objname = object().name();
    startRoaming(*this, clips().travel);
}

void RoamingBird::onUpdate() {
    if (gameover()) return;
    checkHit();
    // Tested after checkHit, so the fall begins in the same frame as the hit.
    if (death) {
        fallStep(*this, Myself.get(), FallPlan{clips().landing, true});
        return;
    }
    roamStep(*this, clips().travel);
}

void RoamingBird::checkHit() {
    if (!death && sharedNameHit(objname)) death = true;
}

Routine RoamingBird::waitforfall() { return fallenNextFrame(fallen); }

Routine RoamingBird::waitfordeath() {
    co_await wait(3.0f);
    if (!death) {
        GUI_ControllerState::missionfailed = true;
        context().setTimeScale(0.0f);
    }
}

void RoamingBird::remapReferences(const CloneMap& map) {
    remapHandles(map, Myself, myobject, player, attackpoint1, attackpoint);
}

}  // namespace tl

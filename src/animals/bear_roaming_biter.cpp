// BearEnemy1.
#include "animals/bear_roaming_biter.hpp"

#include "animals/bear_charge.hpp"
#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/tag_path_roaming.hpp"
#include "animals/blocks/travel_leg.hpp"
#include "animals/predator_bite.hpp"
#include "core/match_state.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/time/time.hpp"

namespace tl {

namespace {

// Drives a bear that walks its tour until a shot is fired, then charges and bites the player. Each
// frame onUpdate tries, in order, the end of play, a hit on this bear, the alarm and the tour, and
// the first that applies decides the frame. Once death is set the bear no longer roams or attacks.
constexpr std::string_view kTravelClip = "walk";
constexpr std::string_view kRunClip = "run";
constexpr std::string_view kBiteClip = "2LegsBiteAttack";
constexpr std::string_view kDeathClip = "4LegsDeath";

}  // namespace

// A bear that dies during the kFatalBite wait leaves the mission running; otherwise the mission
// fails and game time stops.
Routine BearEnemy1::waitfordeath() {
    co_await wait(kFatalBite);
    if (death) co_return;
    GUI_ControllerState::missionfailed = true;
    context().setTimeScale(0.0f);
}

void BearEnemy1::onStart() {
    point = 0;
    runattack1 = true;
    runattack2 = false;
    animstatus = true;
    death = false;
    objname = object().name();
    startRoaming(*this, kTravelClip);
}

void BearEnemy1::onUpdate() {
    // Comes before the early return, so it still runs after the bear's death or the end of the
    // game.
    ground_.follow(context(), Myself.get());
    if (gameover() || death) return;
    if (checkHit()) return;
    if (shotFired()) {
        onAlarm();
    } else {
        roamStep(*this, kTravelClip);
    }
}

bool BearEnemy1::checkHit() {
    if (!sharedNameHit(objname) || !animstatus) return false;
    return playDeath(*this, predatorDeath(Myself.get(), deathsound, kDeathClip), animstatus, death);
}

void BearEnemy1::onAlarm() {
    // With either handle empty, distance keeps its last value.
    if (Myself && myplayer) distance = distanceBetween(*Myself, *myplayer);
    // No alarm delay: on the frame after the shot a bear within reach already charges.
    if (distance >= kAlarmDistance) {
        roamStep(*this, kTravelClip);
        return;
    }
    if (distance <= kBiteReach) {
        play(kBiteClip);
        bitePlayer(kBearBite);
        return;
    }
    play(kRunClip);
    // runspeed is per second: 5 with a 0.02 s frame gives a step of at most 0.1.
    if (myplayer) chargeAt(transform(), targetPosition, myplayer->transform().position(), runspeed * time().deltaTime);
}

void BearEnemy1::play(std::string_view clip) const {
    if (auto* clips = Myself ? Myself->getComponent<ClipPlayer>() : nullptr) clips->play(clip);
}

void BearEnemy1::remapReferences(const CloneMap& map) { remapHandles(map, Myself, player, myplayer); }

}  // namespace tl

// BearEnemy.
#include "animals/bear_run_stopper.hpp"

#include "animals/bear_charge.hpp"
#include "animals/blocks/death_sequence.hpp"
#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/tag_path_roaming.hpp"
#include "animals/blocks/travel_leg.hpp"
#include "platform/animation/clip_player.hpp"
#include "core/match_state.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/time/time.hpp"

namespace tl {

namespace {

constexpr std::string_view kTravelClip = "walk";
constexpr std::string_view kRunClip = "Run";
constexpr std::string_view kBiteClip = "2LegsBiteAttack";
constexpr std::string_view kDeathClip = "die";
/// The second attack point is always this one; 4 is never used.
constexpr int kLastAttackPoint = 5;

std::string attackTag(int number) { return "Attack" + std::to_string(number); }

}  // namespace

Routine BearEnemy::waitfordeath() {
    co_await wait(kFatalBite);
    if (death) co_return;
    GUI_ControllerState::gameover = true;
    context().setTimeScale(0.0f);
    // Stopping the run alone would freeze it with no result panel and the player stuck;
    // the failure flag makes the HUD show its failure panel, and with it the retry.
    GUI_ControllerState::missionfailed = true;
}

void BearEnemy::onStart() {
    runattack1 = true;
    point = 0;
    runattack2 = false;
    playertarget = false;
    animstatus = true;
    death = false;
    objname = object().name();
    startRoaming(*this, kTravelClip);
}

void BearEnemy::onUpdate() {
    if (gameover() || death) return;
    if (checkHit()) return;
    if (shotFired()) {
        onAlarm();
    } else {
        roamStep(*this, kTravelClip);
    }
}

bool BearEnemy::checkHit() {
    if (!sharedNameHit(objname) || !animstatus) return false;
    // No sound, and no counter: this bear's kill does not count towards a mission.
    DeathSteps steps;
    steps.animated = Myself.get();
    steps.deathClip = kDeathClip;
    steps.colliderOff = true;
    return playDeath(*this, steps, animstatus, death);
}

void BearEnemy::onAlarm() {
    if (Myself && myplayer) distance = distanceBetween(*Myself, *myplayer);
    if (distance >= kAlarmDistance) {
        roamStep(*this, kTravelClip);
        return;
    }
    if (!playertarget) runAttackPoints();
    if (playertarget) charge();
}

void BearEnemy::runAttackPoints() {
    if (runattack1) {
        attackpoint = random().range(1, 4);
        point = 1;
        runattack1 = false;
    }
    if (runattack2) {
        attackpoint = random().range(kLastAttackPoint, kLastAttackPoint + 1);
        point = 2;
        runattack2 = false;
    }
    // Read on every frame: the point may move.
    if (SceneObject* at = scene().findWithTag(attackTag(attackpoint))) attackposition = at->transform().position();
    Transform& self = transform();
    const float step = kAttackPointSpeed * time().deltaTime;
    if (point == 1) {
        // The second point is drawn on the next frame.
        if (samePosition(self.position(), attackposition)) {
            runattack2 = true;
        } else {
            play(kRunClip);
            goStraightAt(self, attackposition, step);
        }
    }
    if (point == 2) {
        if (samePosition(self.position(), attackposition)) {
            playertarget = true;
        } else {
            play(kRunClip);
            goStraightAt(self, attackposition, step);
        }
    }
}

void BearEnemy::charge() {
    if (distance <= kBiteReach) {
        play(kBiteClip);
        // One check per bite frame; the first that finds the bear alive stops the run.
        startRoutine(waitfordeath());
        return;
    }
    play(kRunClip);
    if (!myplayer) return;
    chargeAt(transform(), targetPosition, myplayer->transform().position(), kChargeSpeed * time().deltaTime);
}

void BearEnemy::play(std::string_view clip) const {
    if (auto* clips = Myself ? Myself->getComponent<ClipPlayer>() : nullptr) clips->play(clip);
}

void BearEnemy::remapReferences(const CloneMap& map) { remapHandles(map, Myself, player, myplayer); }

}  // namespace tl

// Wolf_Controller.
#include "animals/wolf_attacker.hpp"

#include <array>

#include "animals/blocks/point_chain.hpp"
#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/shot_alarm.hpp"
#include "animals/blocks/waypoint_patrol.hpp"
#include "animals/predator_bite.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

namespace {

// The wolf moves through three stages steered by flags that onStart clears. It patrols while
// `bulletfire` is false; a shot raises that flag and, after the delay, `attackmode`. From then on
// attack() leads it along the five points, counted in `attacknumber`, and hands over to chase(),
// which runs or bites by distance. `death` stops the alarm, the hit test and the attack, but not
// ground following.
constexpr PatrolPlan kPatrol{"walk", "idleNormal", "howl", {3.0f, 2.8f, 3.0f, 2.8f, 2.0f}};
constexpr std::string_view kAlertClip = "idleLookAround";
constexpr std::string_view kRunClip = "run";
constexpr std::string_view kBiteClip = "standBite";
constexpr std::string_view kDeathClip = "death";
constexpr ChainPlan kAttackRoute{kRunClip, ArrivalRule::beyondRadius, ArrivalRule::beyondRadius, false};

}  // namespace

Routine Wolf_Controller::Waitlook() { return alarmAfter(bulletfire, attackmode, kAlarmDelay); }

void Wolf_Controller::onStart() {
    attacknumber = 1.0f;
    bulletfire = false;
    death = false;
    animstate = true;
    attackmode = false;
    if (myTransform) transformname = myTransform->name();
}

void Wolf_Controller::onUpdate() {
    ground_.follow(context(), myTransform.get());
    if (gameover()) return;
    checkAlarm();
    // Has to follow checkAlarm, which does nothing once `death` is set. The other way round, a
    // shot that kills at once would leave `bulletfire` false and the dead wolf patrolling.
    checkHit();
    if (attackmode && !death) attack();
    // A dead wolf never patrols: the shot that killed it raised the alarm first.
    if (!bulletfire) patrol(*this, kPatrol, mover());
}

void Wolf_Controller::checkAlarm() {
    if (!shotFired() || death) return;
    // No distance condition, and started again on every frame of the delay.
    if (!attackmode) {
        startRoutine(Waitlook());
        mover().play(kAlertClip);
    }
}

void Wolf_Controller::checkHit() {
    // Both flags are passed on to playDeath, and a hit counts only while `death` is false and
    // `animstate` is true.
    if (death || !sharedNameHit(transformname) || !animstate) return;
    playDeath(*this, predatorDeath(myTransform.get(), deathsound, kDeathClip), animstate, death);
}

void Wolf_Controller::attack() {
    // Array order is route order: `attacknumber` 1 stands for attackpoint1, the first element.
    const std::array<SceneObject*, 5> route{attackpoint1.get(), attackpoint2.get(), attackpoint3.get(),
                                            attackpoint4.get(), attackpoint5.get()};
    const Mover m = mover();
    // The chase starts in the same frame in which the chain reports that it is passed.
    if (followChain(m, route, attacknumber, runSpeed, kAttackRoute, distance) == ChainProgress::passed) chase(m);
}

void Wolf_Controller::chase(const Mover& m) {
    if (!m.body || !player) return;
    distance = distanceBetween(*m.body, *player);
    // The distance is measured before the step and not again after it. A step from 4.02 to 3.96
    // still counts as running, and the bite starts on the next frame.
    if (distance > kBiteReach) {
        m.play(kRunClip);
        steerTowards(m.body->transform(), player->transform().position(), runSpeed, rotationSpeed, m.deltaTime);
    }
    if (distance < kBiteReach) {
        m.play(kBiteClip);
        // Reached on every frame within reach; no timer is kept here between bites.
        bitePlayer(kWolfBite);
    }
}

Mover Wolf_Controller::mover() const { return Mover::of(myTransform.get(), rotationSpeed, time().deltaTime); }

void Wolf_Controller::remapReferences(const CloneMap& map) {
    remapHandles(map, starttarget, target2, target3, target4, myTransform, player, attackpoint1, attackpoint2,
                 attackpoint3, attackpoint4, attackpoint5);
}

}  // namespace tl

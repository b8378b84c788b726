// Bear_Controller_Snow.
#include "animals/bear_snow.hpp"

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

// Drives the bear from two flags: with both down it patrols, with only bulletfire up it stands,
// and with runmode up it chases and bites. A shot heard near enough starts Waitlook, which moves
// the bear through these stages. A hit is tested before the stage is chosen, so the bear can die
// in any of them, and once death is set neither patrol nor chase runs again.
constexpr PatrolPlan kPatrol{"walk", "idle4Legs", "idle4Legs", {2.0f, 2.5f, 2.0f, 2.5f, 2.0f}};
constexpr std::string_view kAlertClip = "idle4Legs";
constexpr std::string_view kRunClip = "run";
constexpr std::string_view kBiteClip = "2LegsBiteAttack";
constexpr std::string_view kDeathClip = "4LegsDeath";

}  // namespace

Routine Bear_Controller_Snow::Waitlook() { return alarmAfter(bulletfire, runmode, kAlarmDelay); }

void Bear_Controller_Snow::onStart() {
    playerdistance = 0.0f;
    walkmode = true;
    bulletfire = false;
    death = false;
    animstate = true;
    runmode = false;
    // Hits are matched by name, and the name that counts is the model's, not that of the
    // behaviour's own object.
    if (myTransform) transformname = myTransform->name();
}

void Bear_Controller_Snow::onUpdate() {
    // Comes before the early returns, so the ground is still followed after the run is over or the
    // bear is dead.
    ground_.follow(context(), myTransform.get());
    if (gameover()) return;
    checkAlarm();
    if (death) return;
    if (checkHit()) return;
    if (runmode) {
        chase();
        return;
    }
    // The patrol stops for the alarm delay: the bear stands.
    if (!bulletfire) patrol(*this, kPatrol, mover());
}

void Bear_Controller_Snow::checkAlarm() {
    // Without a hunter to measure to there is nobody to hear.
    if (!player) return;
    playerdistance = distanceBetween(object(), *player);
    // Taken once, on the first frame the hunter is near enough after the shot (the shot flag stays up).
    if (playerdistance < kHearingDistance && shotFired() && !death && !runmode && !bulletfire) {
        startRoutine(Waitlook());
        mover().play(kAlertClip);
    }
}

bool Bear_Controller_Snow::checkHit() {
    if (!sharedNameHit(transformname) || !animstate) return false;
    return playDeath(*this, predatorDeath(myTransform.get(), deathsound, kDeathClip), animstate, death);
}

void Bear_Controller_Snow::chase() {
    const Mover m = mover();
    if (!m.body || !player) return;
    distance = distanceBetween(*m.body, *player);
    // The distance was measured before this step: at 3.2 the bear runs, and even if that brings it
    // to 2.9, the bite waits for the next frame. At exactly 3 it does neither.
    if (distance > kBiteReach) {
        m.play(kRunClip);
        steerTowards(m.body->transform(), player->transform().position(), runSpeed, rotationSpeed, m.deltaTime);
    }
    if (distance < kBiteReach) {
        m.play(kBiteClip);
        bitePlayer(kBearBite);
    }
}

Mover Bear_Controller_Snow::mover() const { return Mover::of(myTransform.get(), rotationSpeed, time().deltaTime); }

void Bear_Controller_Snow::remapReferences(const CloneMap& map) {
    remapHandles(map, starttarget, target2, target3, target4, myTransform, player);
}

}  // namespace tl

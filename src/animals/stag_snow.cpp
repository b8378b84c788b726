// Stag_Controller_Snow.
#include "animals/stag_snow.hpp"

#include <array>

#include "animals/blocks/point_chain.hpp"
#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shot_alarm.hpp"
#include "animals/blocks/waypoint_patrol.hpp"
#include "animals/stag_kill.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {

namespace {

// Patrols a stag until a shot is heard near enough, then sends it along its run points once the
// delay is over. `bulletfire` here only marks the alarm as taken; it does not hold the patrol,
// which `runmode` alone replaces. A zone hit is tested before either movement, so a killed stag
// does not move in that frame.
constexpr PatrolPlan kPatrol{"walk", "idle1", "idle2", {4.0f, 3.8f, 4.0f, 3.8f, 3.0f}};
constexpr std::string_view kAlertClip = "idle2";
// All three points use the same rule: a stag at exactly the arrival radius is no longer drawn on.
constexpr ChainPlan kFlight{"run", ArrivalRule::beyondRadius, ArrivalRule::beyondRadius, true};

}  // namespace

// For an alarm taken at 10 s, `bulletfire` blocks a second one from 10 s and `runmode` starts the
// flight at 14 s.
Routine Stag_Controller_Snow::Waitlook() { return alarmAfter(bulletfire, runmode, kAlarmDelay); }

void Stag_Controller_Snow::onStart() {
    if (headhit) headshoot = headhit->headshoot;
    runnumber = 1.0f;
    bulletfire = false;
    death = false;
    animstate = true;
    runmode = false;
    walkmode = true;
    playerdistance = 0.0f;
    if (myTransform) transformname = myTransform->name();
}

void Stag_Controller_Snow::onUpdate() {
    ground_.follow(context(), myTransform.get());
    refreshZoneFlags(headhit, bodyhit, headshoot, bodyshoot);
    if (gameover()) return;
    // Returns nothing, unlike a hit: the frame goes on, so an alarmed stag can still be killed or
    // take its patrol step.
    checkAlarm();
    if (death) return;
    if (checkHit()) return;
    if (runmode) {
        flee();
        return;
    }
    // The patrol goes on through the alert: only the flight stops it.
    patrol(*this, kPatrol, mover());
}

void Stag_Controller_Snow::checkAlarm() {
    // Without a hunter to measure to there is nobody to hear.
    if (!player) return;
    // Measured from the behaviour's own object, not from `myTransform`, so the two may differ when
    // the scene sets another object there.
    playerdistance = distanceBetween(object(), *player);
    // Taken once, on the first frame the stag is near enough after the shot.
    if (playerdistance < kHearingDistance && shotFired() && !death && !runmode && !bulletfire) {
        startRoutine(Waitlook());
        mover().play(kAlertClip);
    }
}

bool Stag_Controller_Snow::checkHit() {
    const ZoneHit hit = zoneHit(transformname, headshoot, bodyshoot, headhit, bodyhit);
    if (hit == ZoneHit::none) return false;
    killStag(*this, hit, kStagLabelsSpaced);
    return true;
}

void Stag_Controller_Snow::flee() {
    const std::array<SceneObject*, 3> points{runpoint1.get(), runpoint2.get(), runpoint3.get()};
    const Mover m = mover();
    // The alert clip is asked for on each frame spent at the last point, which keeps the stag
    // standing there after its run.
    if (followChain(m, points, runnumber, runSpeed, kFlight, distance) == ChainProgress::atLast) m.play(kAlertClip);
}

Mover Stag_Controller_Snow::mover() const { return Mover::of(myTransform.get(), rotationSpeed, time().deltaTime); }

void Stag_Controller_Snow::remapReferences(const CloneMap& map) {
    // Handles reach the clone map only through this list, so a new handle field has to be added
    // here as well.
    remapHandles(map, starttarget, target2, target3, target4, myTransform, player, runpoint1, runpoint2, runpoint3,
                 bodyhit, headhit, labelobject);
}

}  // namespace tl

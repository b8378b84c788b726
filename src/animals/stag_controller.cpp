// Stag_Controller.
#include "animals/stag_controller.hpp"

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

// Moves the stag from patrol to alert to flight by two flags: `bulletfire` stops the patrol and
// `runmode` starts the run. Hits are judged by zone, from flags refreshed every frame, and a hit
// ends the frame before any movement. `runnumber` keeps the place along the run points between
// frames.
constexpr PatrolPlan kPatrol{"walk", "idle1", "idle2", {3.0f, 2.8f, 3.0f, 2.8f, 2.0f}};
// Serves twice: for the look after the shot, and for the stand at the last run point.
constexpr std::string_view kAlertClip = "idle2";
// Run points 1 and 2 draw the stag on beyond the radius, the last one from the radius on.
constexpr ChainPlan kFlight{"run", ArrivalRule::beyondRadius, ArrivalRule::fromRadius, true};

}  // namespace

// For a shot at 10 s, the patrol stops at 10 s and the flight begins at 13 s.
Routine Stag_Controller::Waitlook() { return alarmAfter(bulletfire, runmode, kAlarmDelay); }

void Stag_Controller::onStart() {
    if (headhit) headshoot = headhit->headshoot;
    runnumber = 1.0f;
    bulletfire = false;
    death = false;
    animstate = true;
    runmode = false;
    if (myTransform) transformname = myTransform->name();
}

void Stag_Controller::onUpdate() {
    ground_.follow(context(), myTransform.get());
    // Comes before the hit test, which reads these flags, and before the early returns, so they
    // stay current on a dead stag too.
    refreshZoneFlags(headhit, bodyhit, headshoot, bodyshoot);
    if (gameover()) return;
    if (checkAlarm()) return;
    // Still needed after the alarm check, which ends a dead stag's frame only when a shot has been
    // fired.
    if (death) return;
    if (checkHit()) return;
    if (runmode) flee();
    if (!bulletfire) patrol(*this, kPatrol, mover());
}

bool Stag_Controller::checkAlarm() {
    if (!shotFired()) return false;
    if (death) return true;
    // Started again on every frame of the delay, replaying the alert clip.
    if (!runmode) {
        startRoutine(Waitlook());
        mover().play(kAlertClip);
    }
    // An alarmed stag goes on to the hit test, so the shot that raises the alarm can also kill it
    // in the same frame.
    return false;
}

bool Stag_Controller::checkHit() {
    const ZoneHit hit = zoneHit(transformname, headshoot, bodyshoot, headhit, bodyhit);
    if (hit == ZoneHit::none) return false;
    killStag(*this, hit, kStagLabels);
    return true;
}

void Stag_Controller::flee() {
    const std::array<SceneObject*, 3> points{runpoint1.get(), runpoint2.get(), runpoint3.get()};
    const Mover m = mover();
    // `followChain` gets `runnumber` to track the current point; at the last one the stag stands
    // with the alert clip instead of running on.
    if (followChain(m, points, runnumber, runSpeed, kFlight, distance) == ChainProgress::atLast) m.play(kAlertClip);
}

Mover Stag_Controller::mover() const { return Mover::of(myTransform.get(), rotationSpeed, time().deltaTime); }

void Stag_Controller::remapReferences(const CloneMap& map) {
    remapHandles(map, starttarget, target2, target3, target4, myTransform, player, runpoint1, runpoint2, runpoint3,
                 bodyhit, headhit, labelobject);
}

}  // namespace tl

// StagController_Walking.
#include "animals/stag_walking.hpp"

#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/waypoint_patrol.hpp"
#include "animals/stag_kill.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {

namespace {
// Each frame goes ground first, then hit flags, then the hit test, then the patrol. A hit hands
// the stag to killStag and skips the patrol for that frame; `death` or the end of the game stops
// both. The name stored by onStart is what checkHit passes to the hit test.
constexpr PatrolPlan kPatrol{"walk", "idle1", "idle2", {3.0f, 2.8f, 3.0f, 2.8f, 2.0f}};
}  // namespace

void StagController_Walking::onStart() {
    if (headhit) headshoot = headhit->headshoot;
    runnumber = 1.0f;
    death = false;
    animstate = true;
    if (myTransform) transformname = myTransform->name();
}

void StagController_Walking::onUpdate() {
    ground_.follow(context(), myTransform.get());
    // Comes before checkHit, which reads both flags, so a hit is judged on this frame's values.
    refreshZoneFlags(headhit, bodyhit, headshoot, bodyshoot);
    // Ground following sits above this return, so a dead stag still gets it each frame.
    if (gameover() || death) return;
    if (checkHit()) return;
    patrol(*this, kPatrol, Mover::of(myTransform.get(), rotationSpeed, time().deltaTime));
}

bool StagController_Walking::checkHit() {
    const ZoneHit hit = zoneHit(transformname, headshoot, bodyshoot, headhit, bodyhit);
    if (hit == ZoneHit::none) return false;
    killStag(*this, hit, kStagLabels);
    return true;
}

void StagController_Walking::remapReferences(const CloneMap& map) {
    remapHandles(map, starttarget, target2, target3, target4, myTransform, player, bodyhit, headhit, labelobject);
}

}  // namespace tl

// StagHeadShoot_Controller.
#include "animals/stag_head_shot_patrol.hpp"

#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/waypoint_patrol.hpp"
#include "animals/stag_kill.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {

namespace {
// No first leg, so W0 is never used; W4 is the wait at target1.
constexpr PatrolPlan kPatrol{"walk", "idle1", "idle2", {0.0f, 3.8f, 4.0f, 3.8f, 3.0f}};
}  // namespace

// Walks a stag round four points and kills it by head or body zone, with no alarm or flight. The
// start step takes over its own object as the animated one and as the hit key, and sets `number`
// to 1 so that the round begins without a first leg. It also puts the time scale back to 1, which
// a stop of the clock, such as a scale of 0, would otherwise leave in force for the context.
void StagHeadShoot_Controller::onStart() {
    if (headhit) headshoot = headhit->headshoot;
    number = 1.0f;
    death = false;
    animstate = true;
    myTransform = &object();
    transformname = object().name();
    context().setTimeScale(1.0f);
}

void StagHeadShoot_Controller::onUpdate() {
    ground_.follow(context(), myTransform.get());
    refreshZoneFlags(headhit, bodyhit, headshoot, bodyshoot);
    // A dead stag stops here, after the ground and the zone flags, so one carcass is not counted
    // as a second kill.
    if (gameover() || death) return;
    if (checkHit()) return;
    patrol(*this, kPatrol, Mover::of(myTransform.get(), rotationSpeed, time().deltaTime));
}

bool StagHeadShoot_Controller::checkHit() {
    const ZoneHit hit = zoneHit(transformname, headshoot, bodyshoot, headhit, bodyhit);
    if (hit == ZoneHit::none) return false;
    killStag(*this, hit, kStagLabelsSpaced);
    return true;
}

void StagHeadShoot_Controller::remapReferences(const CloneMap& map) {
    remapHandles(map, target1, target2, target3, target4, myTransform, bodyhit, headhit, labelobject);
}

}  // namespace tl

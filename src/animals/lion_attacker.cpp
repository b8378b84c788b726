// LionController.
#include "animals/lion_attacker.hpp"

#include <array>
#include <fmt/format.h>

#include "animals/blocks/point_chain.hpp"
#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/shot_alarm.hpp"
#include "animals/blocks/waypoint_patrol.hpp"
#include "animals/predator_bite.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

namespace {

// Takes the lion through three phases gated by two flags: the patrol until `bulletfire`, an alert
// until `attackmode`, then the attack route and the chase. A live frame settles the ground first,
// then the alarm, the hit, the attack and the patrol, so a lion killed in a frame does not attack
// in it. `attacknumber` carries the route's progress between frames, and the route and the chase
// share `distance`.
constexpr PatrolPlan kPatrol{"walk", "idle", "idle", {3.0f, 2.8f, 3.0f, 2.8f, 2.0f}};
constexpr std::string_view kAlertClip = "idle";
constexpr std::string_view kRunClip = "run";
constexpr std::string_view kBiteClip = "clawsAttackCombo";
constexpr std::string_view kDeathClip = "death";
// Each attack point draws the lion on from the radius on.
constexpr ChainPlan kAttackRoute{kRunClip, ArrivalRule::fromRadius, ArrivalRule::fromRadius, false};

}  // namespace

// For a shot at 10 s, `bulletfire` ends the patrol at 10 s and `attackmode` opens the attack at 12
// s; between the two the lion stands.
Routine LionController::Waitlook() { return alarmAfter(bulletfire, attackmode, kAlarmDelay); }

void LionController::onStart() {
    attacknumber = 1.0f;
    bulletfire = false;
    death = false;
    animstate = true;
    attackmode = false;
    if (myTransform) transformname = myTransform->name();
    // An unset 0 or an exact 3 becomes 3.5, while 3.2 is kept because it already lies beyond the
    // radius.
    if (attackdistance <= kArrivalRadius) {
        log().warning(fmt::format("LionController \"{}\": attackdistance {:g} is never reached (the lion stops "
                                  "running at {:g}); it bites within {:g}",
                                  object().name(), attackdistance, kArrivalRadius, kReachableBite));
        attackdistance = kReachableBite;
    }
}

void LionController::onUpdate() {
    ground_.follow(context(), myTransform.get());
    if (gameover()) return;
    checkAlarm();
    checkHit();
    if (attackmode && !death) attack();
    if (!bulletfire) patrol(*this, kPatrol, mover());
}

void LionController::checkAlarm() {
    if (!shotFired() || death) return;
    if (!attackmode) {
        // `attackmode` stays false through the delay, so while the shot flag reads true each frame
        // starts another wait; the first one to finish closes this branch.
        startRoutine(Waitlook());
        mover().play(kAlertClip);
    }
}

void LionController::checkHit() {
    if (death || !sharedNameHit(transformname) || !animstate) return;
    playDeath(*this, predatorDeath(myTransform.get(), deathsound, kDeathClip), animstate, death);
}

void LionController::attack() {
    const std::array<SceneObject*, 2> route{attackpoint1.get(), attackpoint2.get()};
    const Mover m = mover();
    // The chase runs only on frames where the route reports both points passed, so the lion does
    // not bite on its way to them.
    if (followChain(m, route, attacknumber, runSpeed, kAttackRoute, distance) == ChainProgress::passed) chase(m);
}

void LionController::chase(const Mover& m) {
    if (!m.body || !player) return;
    // Measured once, before the step, so both tests below see the same value. With a bite distance
    // of 3.5, a lion at 5 only runs, at 3.2 runs and claws, and at 2 only claws.
    distance = distanceBetween(*m.body, *player);
    Transform& body = m.body->transform();
    const Vec3 hunter = player->transform().position();
    // Beyond the radius it runs; inside the bite distance it claws, in the same frame when both hold.
    if (distance >= kArrivalRadius) {
        m.play(kRunClip);
        steerTowards(body, hunter, runSpeed, rotationSpeed, m.deltaTime);
    }
    if (distance < attackdistance) {
        m.play(kBiteClip);
        body.lookAt(hunter);
        // Charged per frame in reach, so 60 such frames cost up to 60 health, whatever the frame
        // rate.
        bitePlayer(kWolfBite);
    }
}

Mover LionController::mover() const { return Mover::of(myTransform.get(), rotationSpeed, time().deltaTime); }

void LionController::remapReferences(const CloneMap& map) {
    remapHandles(map, starttarget, target2, target3, target4, myTransform, player, attackpoint1, attackpoint2);
}

}  // namespace tl

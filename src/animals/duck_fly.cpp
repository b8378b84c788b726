// DuckFly.
#include "animals/duck_fly.hpp"

#include "animals/blocks/arrival.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/steering.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/state/shared_state.hpp"
#include "platform/time/time.hpp"

namespace tl {

// Holds each duck still until the shared flag is raised, then steers it round four points. The
// flag only starts a delayed routine; the duck's own flystate gates flight, so lowering the flag
// grounds no duck already flying.
bool DuckFlyState::fire = false;

namespace {

const bool registeredDuckFly = registerSharedState({
    "DuckFly",
    [] { DuckFlyState::reset(); },
    ReportSection::match,
    {stateField("DuckFly.fire", DuckFlyState::fire)},
});

}  // namespace

void DuckFlyState::reset() { fire = false; }

void DuckFly::onStart() {
    flystate = false;
    // The flag is shared, so a duck starting later withdraws the signal for the others too.
    DuckFlyState::fire = false;
    target = one;
}

void DuckFly::onUpdate() {
    if (DuckFlyState::fire) startRoutine(wait());
    if (!flystate) return;
    flyTowardsTarget();
    pickNextPoint();
}

Routine DuckFly::wait() {
    // Qualified because the member of the same name hides the namespace function.
    co_await tl::wait(kReleaseDelay);
    flystate = true;
}

void DuckFly::flyTowardsTarget() {
    if (auto* clips = object().getComponent<ClipPlayer>()) clips->play(kFlyClip);
    // Without a goal the duck flaps on the spot.
    if (!target) return;
    steerTowards(transform(), target->transform().position(), flyspeed, rotationSpeed, time().deltaTime,
                 SteerPlane::free);
}

// Every point of the loop is tested, not only the goal, so passing close to a later one skips ahead.
void DuckFly::pickNextPoint() {
    auto near = [&](const Handle<SceneObject>& point) {
        return point && distanceBetween(object(), *point) < kPointRadius;
    };
    // The last match wins: within 2 of both one and two, the goal ends as three.
    if (near(one)) target = two;
    if (near(two)) target = three;
    if (near(three)) target = four;
    if (near(four)) target = one;
}

void DuckFly::remapReferences(const CloneMap& map) { remapHandles(map, one, two, three, four, target); }

}  // namespace tl

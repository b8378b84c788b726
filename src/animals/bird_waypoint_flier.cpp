// WaypointBird: the circling duck's and eagle's frame.
#include "animals/bird_waypoint_flier.hpp"

#include "animals/bird_fall.hpp"
#include "animals/blocks/run_flags.hpp"
#include "animals/blocks/scene_refs.hpp"
#include "animals/blocks/shared_name_hit.hpp"
#include "animals/blocks/travel_leg.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/time.hpp"

namespace tl {

void WaypointBird::onStart() {
    death = false;
    deadcount = true;
    if (myTransform) transformname = myTransform->name();
}

void WaypointBird::onUpdate() {
    if (gameover()) return;
    checkHit();
    if (death) {
        fallStep(*this, myTransform.get(), FallPlan{clips().landing, false});
        return;
    }
    flyLoop();
}

void WaypointBird::checkHit() {
    if (death || !sharedNameHit(transformname)) return;
    death = true;
    if (deadcount) {
        ++DragonCounterState::killedanimals;
        deadcount = false;
    }
}

// The patrol's legs without waits: a point reached hands over to the next leg in the same
// frame, except that the leg back to the start leaves the next one for the next frame.
void WaypointBird::flyLoop() {
    const Mover mover = Mover::of(myTransform.get(), rotationSpeed, time().deltaTime, SteerPlane::free);
    auto reached = [&](const Handle<SceneObject>& point) {
        return travelLeg(mover, point.get(), moveSpeed, clips().travel, distance) == Reach::arrives;
    };
    if (starttar && reached(starttarget)) {
        number = 1.0f;
        starttar = false;
    }
    if (number == 1.0f && reached(target2)) number = 2.0f;
    if (number == 2.0f && reached(target3)) number = 3.0f;
    if (number == 3.0f && reached(target4)) number = 4.0f;
    if (number == 4.0f && reached(starttarget)) number = 1.0f;
}

Routine WaypointBird::waitforfall() { return fallenNextFrame(fallen); }

void WaypointBird::remapReferences(const CloneMap& map) {
    remapHandles(map, starttarget, target2, target3, target4, myTransform, myobject);
}

}  // namespace tl

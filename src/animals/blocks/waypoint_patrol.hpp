// The waypoint patrol: a first leg to the start point, then four legs round the waypoints with a timed wait at each.
#pragma once

#include <array>
#include <string_view>

#include "animals/blocks/travel_leg.hpp"

namespace tl {

/// A class's clips and waits. Legs: first (to `starttarget`), 1 (`target2`),
/// 2 (`target3`), 3 (`target4`), 4 (back to `starttarget`).
struct PatrolPlan {
    std::string_view walk;
    /// Played on arriving at the start point and at `target3`.
    std::string_view idleA;
    /// Played on arriving at `target2` and at `target4`.
    std::string_view idleB;
    /// W0 … W4: seconds of the wait started on arriving at each leg's point.
    std::array<float, 5> waits{};
};

/// One frame of the patrol of behaviour `b`, moving `mover` at `b.moveSpeed`.
///
/// `b` has the patrol fields by their usual names: `number`, `distance`, `moveSpeed`,
/// `target2` … `target4` (handles), the start point as `starttarget` or, for a class
/// without a first leg, `target1`, the flag `starttar` when it has a first leg, and
/// the waits `Waitone` … `Waitfour` (see PatrolWaits).
///
/// The legs are checked in order, each reading `starttar` and `number` afresh. The
/// active leg travels while its distance draws the animal on; inside the radius it
/// plays its idle clip and starts its wait — on every such frame, so the leg changes
/// its wait's length after the first frame inside, and the later waits set the same
/// index again as they end. The first leg clears `starttar` and so waits once.
template <class B>
void patrol(B& b, const PatrolPlan& plan, const Mover& mover) {
    auto leg = [&](const auto& point) { return travelLeg(mover, point.get(), b.moveSpeed, plan.walk, b.distance); };
    const auto& home = [&]() -> const auto& {
        if constexpr (requires { b.starttarget; }) return b.starttarget;
        else return b.target1;
    }();
    if constexpr (requires { b.starttar; }) {
        if (b.starttar && leg(home) == Reach::arrives) {
            mover.play(plan.idleA);
            b.starttar = false;
            b.startRoutine(b.Waitone(plan.waits[0]));
        }
    }
    if (b.number == 1.0f && leg(b.target2) == Reach::arrives) {
        mover.play(plan.idleB);
        b.startRoutine(b.Waittwo(plan.waits[1]));
    }
    if (b.number == 2.0f && leg(b.target3) == Reach::arrives) {
        mover.play(plan.idleA);
        b.startRoutine(b.Waitthree(plan.waits[2]));
    }
    if (b.number == 3.0f && leg(b.target4) == Reach::arrives) {
        mover.play(plan.idleB);
        b.startRoutine(b.Waitfour(plan.waits[3]));
    }
    if (b.number == 4.0f && leg(home) == Reach::arrives) {
        mover.play(plan.idleA);
        b.startRoutine(b.Waitone(plan.waits[4]));
    }
}

}  // namespace tl

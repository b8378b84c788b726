// The point chain: run points or attack points taken in turn, without waits.
#pragma once

#include <span>
#include <string_view>

#include "animals/blocks/travel_leg.hpp"

namespace tl {

struct ChainPlan {
    std::string_view runClip;
    /// Distance rule of every point but the last.
    ArrivalRule rule = ArrivalRule::beyondRadius;
    /// Distance rule of the last point.
    ArrivalRule lastRule = ArrivalRule::beyondRadius;
    /// The chain ends standing at its last point (run points) instead of passing it
    /// and handing over to a final action (attack points, then the chase).
    bool holdAtLast = false;
};

enum class ChainProgress {
    /// Travelling towards the point of the index (or standing at exactly the radius).
    underWay,
    /// Inside the radius of the last point, with `holdAtLast`: the index stays there.
    atLast,
    /// The index has passed the last point: the final action's turn, this frame and every later one.
    passed,
};

/// One frame of a chain over `points` (point 1 is `points[0]`) with the float `index`
/// (compared by equality with whole numbers, 1 at start). A point reached moves the
/// index on and the next point is handled in the same frame. `distance` keeps the
/// last measured distance. An index that names no point (or a missing point) does nothing.
ChainProgress followChain(const Mover& mover, std::span<SceneObject* const> points, float& index, float speed,
                          const ChainPlan& plan, float& distance);

}  // namespace tl

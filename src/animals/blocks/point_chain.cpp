// The point chain.
#include "animals/blocks/point_chain.hpp"

namespace tl {

// The index is compared again on each pass, so advancing it to k + 1 lets the very next pass
// handle that point: with points 1 and 2 both in reach, index 1 becomes 3 in one call.
ChainProgress followChain(const Mover& mover, std::span<SceneObject* const> points, float& index, float speed,
                          const ChainPlan& plan, float& distance) {
    const size_t count = points.size();
    for (size_t k = 1; k <= count; ++k) {
        if (index != static_cast<float>(k)) continue;
        const bool last = k == count;
        const Reach r =
            travelLeg(mover, points[k - 1], speed, plan.runClip, distance, last ? plan.lastRule : plan.rule);
        if (r != Reach::arrives) return ChainProgress::underWay;
        if (last && plan.holdAtLast) return ChainProgress::atLast;
        index = static_cast<float>(k + 1);
    }
    // With three points, 4 means passed and stays so on later calls, while 0 or 1.5 matches
    // nothing and reports `underWay`.
    return index == static_cast<float>(count + 1) ? ChainProgress::passed : ChainProgress::underWay;
}

}  // namespace tl

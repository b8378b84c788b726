// The arrival radius: whether a measured distance draws the animal on, counts as reached, or neither.
#pragma once

namespace tl {

class SceneObject;

inline constexpr float kArrivalRadius = 3.0f;

/// How a leg treats a distance of exactly the radius.
enum class ArrivalRule {
    /// Greater than 3 moves, less than 3 arrives, exactly 3 does neither (most legs).
    beyondRadius,
    /// 3 or more moves, less than 3 arrives (the legs that say "3 or more").
    fromRadius,
};

enum class Reach { moves, arrives, neither };

/// One measured distance decides both actions of a frame.
constexpr Reach reach(float distance, ArrivalRule rule = ArrivalRule::beyondRadius) {
    if (distance < kArrivalRadius) return Reach::arrives;
    if (distance > kArrivalRadius) return Reach::moves;
    if (distance == kArrivalRadius && rule == ArrivalRule::fromRadius) return Reach::moves;
    return Reach::neither;
}

/// Straight-line distance in three dimensions between two objects' world positions.
float distanceBetween(const SceneObject& a, const SceneObject& b);

}  // namespace tl

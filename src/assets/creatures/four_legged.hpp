// Keyframes for four-legged creatures: one pose type and one diagonal gait the wolf, lion and bear share.
#pragma once

#include "assets/creature_description.hpp"

namespace tl {

/// Turns (Euler degrees) of the joints a four-legged kind keys, and the body's shift.
struct FourLeggedPose {
    Vec3 body{0.0f};
    Vec3 neck{0.0f};
    Vec3 head{0.0f};
    Vec3 tail{0.0f};
    /// Swing of the legs about their hips: front left, front right, back left, back right.
    Vec4 legs{0.0f};
    Vec3 bodyShift{0.0f};
};

/// The joints a kind has beyond its body, neck and four legs.
struct FourLeggedJoints {
    bool head = false;
    bool tail = false;
};

/// Keys every joint the kind has at `time`, so whichever clip plays next starts from a pose of its own.
void keyFourLegged(CreatureClip& clip, float time, const FourLeggedPose& pose, FourLeggedJoints joints);

/// A looping gait of diagonal legs: `start` at the beginning and the end, `middle` half way.
CreatureClip diagonalGait(const char* name, float period, const FourLeggedPose& start, const FourLeggedPose& middle,
                          FourLeggedJoints joints);

/// When each leg's foot leaves the ground in a stride: its start as a share of the stride (front
/// left, front right, back left, back right), and the share of the stride a foot stays down.
struct Stride {
    Vec4 lift{0.0f};
    float duty = 0.6f;
};

/// A walk: the feet fall one by one, back then front on each side, three of four always down.
inline constexpr Stride kWalk{{0.25f, 0.75f, 0.0f, 0.5f}, 0.65f};
/// A gallop: the fronts land close together, then the backs half a stride later, each pair in turn.
inline constexpr Stride kGallop{{0.0f, 0.1f, 0.55f, 0.45f}, 0.4f};

/// Keys the legs of a looping gait anew, eight times a stride, keeping its swing and every other
/// joint's keys: each foot sweeps back steadily while down and swings forward quickly while up.
/// Only the legs move; the body and head, which carry the hit zones, keep their keys.
void restride(CreatureClip& clip, const Stride& stride);
/// Every "walk" of `d` walks and every "run" or "Run" gallops.
void restrideGaits(CreatureDescription& d);

}  // namespace tl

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

}  // namespace tl

// Keyframes for the birds: the duck and the eagle key the same five joints.
#pragma once

#include "assets/creature_description.hpp"

namespace tl {

/// Keys body, neck, both wings and tail at `time`: every clip keys the same joints, so
/// whichever plays next starts from a pose of its own. Wings fold up by `wings` degrees
/// (mirrored left and right); neck and tail turn about the sideways axis.
void birdPose(CreatureClip& clip, float time, Vec3 body, float neck, float wings, float tail = 0.0f);

}  // namespace tl

// When a mesh's coarse stand-in may be drawn instead of it: where the two cannot be told apart on screen.
#pragma once

#include <algorithm>

namespace tl {

/// Pixels one unit spans at one unit's distance, for a picture `heightPixels`
/// tall seen through a vertical field of view whose half-angle has tangent `halfTan`.
inline float pixelsPerUnitAtUnitDistance(int heightPixels, float halfTan) {
    return static_cast<float>(heightPixels) * 0.5f / std::max(halfTan, 1e-4f);
}

/// Whether a stand-in that strays by at most `coarseError` of the mesh's units,
/// drawn at `scale` with its nearest point `nearest` units from the eye, shows
/// as less than half a pixel off.
inline bool standInUnseen(float coarseError, float scale, float pixelsPerUnit, float nearest) {
    return coarseError * scale * pixelsPerUnit / std::max(nearest, 1e-3f) < 0.5f;
}

}  // namespace tl

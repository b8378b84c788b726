// Procedural heights for outdoor terrain: gentle seeded hills that are the same on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace tl {

struct HillsShape {
    int resolution = 129;     // samples per side
    float size = 400.0f;      // metres per side
    float amplitude = 18.0f;  // highest hill above the base, roughly
    float featureSize = 90.0f;  // metres between the largest hills
    /// Radius around the centre that is kept nearly flat, for the player to stand on.
    float flatCentre = 12.0f;
};

/// `resolution`² heights, z major, each between 0 and about `amplitude`, from
/// four octaves of smoothed value noise seeded by `seed`.
std::vector<float> rollingHills(const HillsShape& shape, uint64_t seed);

}  // namespace tl

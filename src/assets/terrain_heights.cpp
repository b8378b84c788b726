// Value noise over an integer lattice, hashed from the seed so no state or generator is shared.
#include "assets/terrain_heights.hpp"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// Fills a square grid with hills by hashing lattice points, blending between them and summing four
// octaves, then shaping the result by distance from the centre. Heights depend only on the shape
// and seed.
float latticeValue(int x, int z, uint64_t seed) {
    uint64_t h = seed * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0xC2B2AE3D27D4EB4FULL;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(z)) * 0x165667B19E3779F9ULL;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
    return static_cast<float>(h >> 40) / static_cast<float>(1ULL << 24);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float valueNoise(float x, float z, uint64_t seed) {
    // Floor, unlike a plain cast, also rounds negative coordinates down, keeping the fraction
    // within 0..1.
    const int x0 = static_cast<int>(std::floor(x));
    const int z0 = static_cast<int>(std::floor(z));
    const float tx = smooth(x - static_cast<float>(x0));
    const float tz = smooth(z - static_cast<float>(z0));
    const float a = latticeValue(x0, z0, seed);
    const float b = latticeValue(x0 + 1, z0, seed);
    const float c = latticeValue(x0, z0 + 1, seed);
    const float d = latticeValue(x0 + 1, z0 + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

}  // namespace

std::vector<float> rollingHills(const HillsShape& shape, uint64_t seed) {
    // At least two samples per side, so the division by n - 1 is never by zero.
    const int n = std::max(2, shape.resolution);
    std::vector<float> heights(static_cast<size_t>(n) * static_cast<size_t>(n));
    const float step = shape.size / static_cast<float>(n - 1);
    const float half = shape.size * 0.5f;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float wx = static_cast<float>(x) * step;
            const float wz = static_cast<float>(z) * step;
            float value = 0.0f;
            float weight = 0.5f;
            float frequency = 1.0f / std::max(1.0f, shape.featureSize);
            for (int octave = 0; octave < 4; ++octave) {
                value += weight * valueNoise(wx * frequency, wz * frequency, seed + static_cast<uint64_t>(octave));
                weight *= 0.5f;
                frequency *= 2.0f;
            }
            // Flatten the middle so the player stands on level ground, and raise the rim a little.
            const float distance = std::hypot(wx - half, wz - half);
            // With flatCentre 12 the ground is level up to 12 m out and reaches full height at 48
            // m.
            const float open = std::clamp((distance - shape.flatCentre) / (shape.flatCentre * 3.0f), 0.0f, 1.0f);
            const float rim = std::clamp((distance - half * 0.7f) / (half * 0.3f), 0.0f, 1.0f);
            // The octave weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by that
            // restores a 0..1 range. The rim factor then grows to 1.8.
            heights[static_cast<size_t>(z) * n + x] =
                shape.amplitude * (value / 0.9375f) * smooth(open) * (1.0f + 0.8f * rim);
        }
    }
    return heights;
}

}  // namespace tl

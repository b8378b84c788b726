// The engine's seeded random numbers; game code never calls rand() or reads the clock for randomness.
#pragma once

#include <cstdint>

namespace tl {

/// Small, fast and the same on every platform and standard library (xoshiro128**).
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    uint32_t next();
    /// Uniform float in [0, 1).
    float value();
    /// Uniform float in [lo, hi].
    float range(float lo, float hi);
    /// Uniform integer in [lo, hiExclusive); lo when the range is empty.
    int range(int lo, int hiExclusive);

private:
    uint32_t state_[4] = {};
};

}  // namespace tl

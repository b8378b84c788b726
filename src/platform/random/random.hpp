// The engine's seeded random numbers; game code never calls rand() or reads the clock for randomness.
#pragma once

#include <array>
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

    /// The generator's whole state, so a replay can pick the sequence up where a run was.
    std::array<uint32_t, 4> state() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    /// Takes a state from state(); an all-zero one (which would repeat 0 for ever) reseeds with 0 instead.
    void setState(const std::array<uint32_t, 4>& state);

private:
    uint32_t state_[4] = {};
};

}  // namespace tl

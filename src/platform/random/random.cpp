// xoshiro128** seeded through splitmix64.
#include "platform/random/random.hpp"

#include <cstddef>

namespace tl {

// Advances x in place, so repeated calls on one variable give successive outputs; the arithmetic
// wraps modulo 2^64.
static uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must be 1 to 31, as a shift by 32 is undefined.
static uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

void Random::reseed(uint64_t seed) {
    uint64_t s = seed;
    const uint64_t a = splitmix64(s);
    const uint64_t b = splitmix64(s);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
}

void Random::setState(const std::array<uint32_t, 4>& state) {
    if ((state[0] | state[1] | state[2] | state[3]) == 0) {
        reseed(0);
        return;
    }
    for (int i = 0; i < 4; ++i) state_[i] = state[static_cast<std::size_t>(i)];
}

uint32_t Random::next() {
    // Taken from the old state_[1], as is t, before the steps below overwrite it.
    const uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

// Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216,
// below 1.
float Random::value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float Random::range(float lo, float hi) {
    // Dividing by 2^24 - 1 lets v reach 1, so hi can be returned.
    const float v = static_cast<float>(next() >> 8) * (1.0f / 16777215.0f);
    return lo + (hi - lo) * v;
}

int Random::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    // Scales the draw by multiply and shift: for range(1, 7), a draw of 2^31 gives 2^31 * 6 >> 32
    // = 3, so 4.
    return lo + static_cast<int>((static_cast<uint64_t>(next()) * span) >> 32);
}

}  // namespace tl

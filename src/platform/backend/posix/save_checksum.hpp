// A fast 64-bit checksum for save commits: catches torn and stale slots and tells one plain file from another.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tl {

/// Not for defending against tampering: a commit guarded by it is one the
/// game wrote, and a mismatch only means "not a complete commit".
inline std::uint64_t saveChecksum(std::string_view bytes, std::uint64_t seed = 0) {
    constexpr std::uint64_t golden = 0x9E3779B97F4A7C15ull;
    const auto mix = [](std::uint64_t x) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        x *= 0xC4CEB9FE1A85EC53ull;
        x ^= x >> 33;
        return x;
    };
    std::uint64_t hash = mix(seed ^ (bytes.size() * golden));
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ mix(word + at)) * golden;
        hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
    hash = (hash ^ mix(tail + at + 1)) * golden;
    return mix(hash);
}

}  // namespace tl

// Ground layers from a terrain material and a vertex: hashed value noise for patches, paths and a wandering shore line.
#include "platform/render/ground_look.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/material.hpp"

namespace tl {

namespace {

float lattice(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

/// Smooth value noise, 0..1, with features about one unit apart.
float valueNoise(float x, float z, std::uint32_t seed) {
    const float fx0 = std::floor(x);
    const float fz0 = std::floor(z);
    const int ix = static_cast<int>(fx0);
    const int iz = static_cast<int>(fz0);
    float fx = x - fx0;
    float fz = z - fz0;
    fx = fx * fx * (3.0f - 2.0f * fx);
    fz = fz * fz * (3.0f - 2.0f * fz);
    const float a = lattice(ix, iz, seed);
    const float b = lattice(ix + 1, iz, seed);
    const float c = lattice(ix, iz + 1, seed);
    const float d = lattice(ix + 1, iz + 1, seed);
    return (a + (b - a) * fx) * (1.0f - fz) + (c + (d - c) * fx) * fz;
}

/// Two octaves: broad shapes with ragged edges.
float patchNoise(float x, float z, std::uint32_t seed) {
    return (valueNoise(x, z, seed) * 2.0f + valueNoise(x * 2.7f + 13.1f, z * 2.7f - 7.3f, seed + 101u)) / 3.0f;
}

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

constexpr std::uint32_t kPatchSeed = 0x9e3779b9u;
constexpr std::uint32_t kLitterSeed = 0x85ebca6bu;
constexpr std::uint32_t kPathSeed = 0xc2b2ae35u;
constexpr std::uint32_t kShoreSeed = 0x27d4eb2fu;
constexpr std::uint32_t kRockSeed = 0x165667b1u;

/// Metres between the bends of a path.
constexpr float kPathBend = 70.0f;
/// A point every path map has a path through.
constexpr float kPathPassesX = 21.0f;
constexpr float kPathPassesZ = 31.5f;

/// How near `at` lies to the middle of a worn path: paths follow one contour of a broad noise,
/// and the distance to it is the noise's offset over its slope, so a path keeps its width.
float pathShare(const GroundLook& look, const Vec3& at) {
    const float x = at.x / kPathBend;
    const float z = at.z / kPathBend;
    const float e = 0.01f;
    const float n = valueNoise(x, z, kPathSeed);
    const float gx = (valueNoise(x + e, z, kPathSeed) - valueNoise(x - e, z, kPathSeed)) / (2.0f * e);
    const float gz = (valueNoise(x, z + e, kPathSeed) - valueNoise(x, z - e, kPathSeed)) / (2.0f * e);
    const float slope = std::sqrt(gx * gx + gz * gz) / kPathBend;
    // Where the noise is nearly level the contour wanders off; no path through such a spot.
    if (slope < 1e-4f) return 0.0f;
    // The contour through a point some 30 m out in front of the world's centre: a path always
    // crosses the ground the hunt looks over.
    const float level = valueNoise(kPathPassesX / kPathBend, kPathPassesZ / kPathBend, kPathSeed);
    const float metres = std::abs(n - level) / slope;
    const float half = look.pathWidth * 0.5f;
    return 1.0f - smooth(half * 0.6f, half * 1.4f, metres);
}

float shoreShare(const GroundLook& look, const Vec3& at) {
    if (!look.water) return 0.0f;
    const float dx = std::max({look.waterMin.x - at.x, 0.0f, at.x - look.waterMax.x});
    const float dz = std::max({look.waterMin.y - at.z, 0.0f, at.z - look.waterMax.y});
    const float out = std::sqrt(dx * dx + dz * dz);
    // The band's upper edge wanders, so it reads as a beach and not a contour line.
    const float wobble = 0.75f + 0.5f * valueNoise(at.x / 6.0f, at.z / 6.0f, kShoreSeed);
    const float top = std::max(look.shoreHeight, 0.01f) * wobble;
    const float reach = std::max(look.shoreReach, 0.01f) * wobble;
    // Falling all the way from the water line, so the renderer can tell the wet sand at the line from the dry above.
    const float byHeight = 1.0f - smooth(0.0f, top, at.y - look.waterLevel);
    const float byDistance = 1.0f - smooth(0.0f, reach, out);
    return byHeight * byDistance;
}

float readFloat(const Material& m, const char* key, float fallback) {
    return m.hasFloat(key) ? m.getFloat(key) : fallback;
}

Color readColor(const Material& m, const char* key, const Color& fallback) {
    return m.hasColor(key) ? m.getColor(key) : fallback;
}

}  // namespace

GroundLook groundLookOf(const Material* material) {
    GroundLook look;
    if (!material) return look;
    const Material& m = *material;
    look.patch = readColor(m, "patchColor", look.patch);
    look.patchSize = readFloat(m, "patchSize", look.patchSize);
    look.patchCover = readFloat(m, "patchCover", look.patchCover);
    look.trail = readColor(m, "trailColor", look.trail);
    look.litterFrom = readFloat(m, "litterFrom", look.litterFrom);
    look.pathWidth = readFloat(m, "pathWidth", look.pathWidth);
    look.shore = readColor(m, "shoreColor", look.shore);
    if (m.hasVector("waterBox")) {
        const Vec4 box = m.getVector("waterBox");
        look.water = true;
        look.waterMin = {std::min(box.x, box.z), std::min(box.y, box.w)};
        look.waterMax = {std::max(box.x, box.z), std::max(box.y, box.w)};
    }
    look.waterLevel = readFloat(m, "waterLevel", look.waterLevel);
    look.shoreHeight = readFloat(m, "shoreHeight", look.shoreHeight);
    look.shoreReach = readFloat(m, "shoreReach", look.shoreReach);
    look.rock = readColor(m, "rockColor", look.rock);
    look.rockFrom = readFloat(m, "rockFrom", look.rockFrom);
    look.rockFull = std::max(readFloat(m, "rockFull", look.rockFull), look.rockFrom + 0.01f);
    look.shadow = readColor(m, "shadowColor", look.shadow);
    return look;
}

GroundWeights groundWeights(const GroundLook& look, const Vec3& at, const Vec3& normal) {
    GroundWeights w;
    if (look.patchCover > 0.0f) {
        const float size = std::max(look.patchSize, 0.1f);
        const float n = patchNoise(at.x / size, at.z / size, kPatchSeed);
        // The noise gathers round its middle: this threshold leaves about `patchCover` of the ground under patches.
        const float threshold = 0.5f + (0.5f - std::clamp(look.patchCover, 0.0f, 1.0f)) * 0.5f;
        w.patch = smooth(threshold - 0.06f, threshold + 0.06f, n);
    }
    if (look.litterFrom > 0.0f) {
        // The wood's edge frays in and out; under it the litter lies thick but never quite even.
        const float n = patchNoise(at.x / 18.0f, at.z / 18.0f, kLitterSeed);
        const float r = std::sqrt(at.x * at.x + at.z * at.z) + (n - 0.5f) * 30.0f;
        w.trail = smooth(look.litterFrom - 25.0f, look.litterFrom, r) * (0.55f + 0.45f * n);
    }
    if (look.pathWidth > 0.0f) w.trail = std::max(w.trail, pathShare(look, at));
    w.shore = shoreShare(look, at);
    const float slope = 1.0f - std::clamp(normal.y, 0.0f, 1.0f);
    // The rock's edge wanders over a share of its own span, so bare patches do not trace the contours.
    const float span = look.rockFull - look.rockFrom;
    const float jitter = (valueNoise(at.x / 9.0f, at.z / 9.0f, kRockSeed) - 0.5f) * 0.4f * span;
    w.rock = smooth(look.rockFrom + jitter, look.rockFull + jitter, slope);
    return w;
}

std::array<std::uint8_t, 4> packGroundWeights(const GroundWeights& weights) {
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(weights.patch), byte(weights.trail), byte(weights.shore), byte(weights.rock)};
}

}  // namespace tl

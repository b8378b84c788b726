// Tileable value noise in a few octaves with sparse specks: grass clumps, soil and pebbles at a glance.
#include "platform/backend/gl/ground_texture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tl {

namespace {

// Wraps into [0, period). The texture's periods are powers of two, where a mask gives the same
// answer as the two divisions, which otherwise take most of the texture's making.
int wrap(int v, int period) {
    if ((period & (period - 1)) == 0) return v & (period - 1);
    return ((v % period) + period) % period;
}

float lattice(int x, int y, int period, std::uint32_t seed) {
    x = wrap(x, period);
    y = wrap(y, period);
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// std::floor as a call to the library costs more than the rest of a noise sample.
int floorToInt(float v) {
    const int truncated = static_cast<int>(v);
    return v < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

float valueNoise(float x, float y, int period, std::uint32_t seed) {
    const int ix = floorToInt(x);
    const int iy = floorToInt(y);
    float fx = x - static_cast<float>(ix);
    float fy = y - static_cast<float>(iy);
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    const float a = lattice(ix, iy, period, seed);
    const float b = lattice(ix + 1, iy, period, seed);
    const float c = lattice(ix, iy + 1, period, seed);
    const float d = lattice(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * fx) * (1.0f - fy) + (c + (d - c) * fx) * fy;
}

}  // namespace

std::vector<unsigned char> makeGroundTexture(int size) {
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float value = 0.0f;
            float amplitude = 0.5f;
            int period = 4;
            for (int octave = 0; octave < 5; ++octave) {
                const float scale = static_cast<float>(period) / static_cast<float>(size);
                value += amplitude * valueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period,
                                                static_cast<std::uint32_t>(octave) * 7919u);
                amplitude *= 0.5f;
                period *= 2;
            }
            const float speck = lattice(x, y, size, 99991u);
            float shade = 0.72f + 0.36f * value;
            if (speck > 0.985f) shade *= 0.75f;
            if (speck < 0.01f) shade *= 1.15f;
            // A slight warm shift in the darker patches reads as soil between the grass.
            const float warm = (0.5f - value) * 0.08f;
            const auto channel = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
            unsigned char* p = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            p[0] = channel(shade + warm);
            p[1] = channel(shade);
            p[2] = channel(shade - warm);
            p[3] = 255;
        }
    }
    return pixels;
}

}  // namespace tl

// Says whether each screenshot shows a picture: not blank, not one flat colour, with some spread of light.
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

// A colour is counted in 4-bit steps per channel, so noise and dithering do not make a flat picture pass.
int quantized(const unsigned char* p) { return ((p[0] >> 4) << 8) | ((p[1] >> 4) << 4) | (p[2] >> 4); }

// The picture's faults, or an empty string when it passes.
const char* fault(const char* path, int& colours, double& topShare, double& spread) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path, &width, &height, &channels, 3);
    if (!pixels) return "cannot be read as a picture";
    const long count = static_cast<long>(width) * height;
    std::unordered_map<int, long> histogram;
    double lumaSum = 0.0, lumaSquares = 0.0;
    for (long i = 0; i < count; ++i) {
        const unsigned char* p = pixels + i * 3;
        ++histogram[quantized(p)];
        const double luma = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        lumaSum += luma;
        lumaSquares += luma * luma;
    }
    stbi_image_free(pixels);
    long top = 0;
    for (const auto& [colour, n] : histogram) top = std::max(top, n);
    colours = static_cast<int>(histogram.size());
    topShare = static_cast<double>(top) / static_cast<double>(count);
    const double mean = lumaSum / static_cast<double>(count);
    spread = std::max(0.0, lumaSquares / static_cast<double>(count) - mean * mean);
    if (count == 0) return "has no pixels";
    if (mean < 2.0 && spread < 4.0) return "is blank (black)";
    if (topShare > 0.9) return "is mostly one flat colour";
    if (colours < 32) return "has too few colours to be a scene";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: picture_variety_check PICTURE.png...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        int colours = 0;
        double topShare = 0.0, spread = 0.0;
        const char* problem = fault(argv[i], colours, topShare, spread);
        const bool ok = problem[0] == '\0';
        std::printf("%s %s: %d colours, commonest %.0f%% of the picture, light spread %.0f%s%s\n", ok ? "ok" : "FAIL",
                    argv[i], colours, topShare * 100.0, spread, ok ? "" : " - ", problem);
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// Says whether each screenshot shows a picture: not blank, not one flat colour, with some spread of light;
// and, where a picture is named as PICTURE.png=sand@X0,Y0,X1,Y1, that most of that box is sand-coloured
// (a lake's shore seen from the hunter's spot).
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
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

/// Warm and bright enough for dry or wet sand; grass is greener than red, water and snow bluer.
bool sandy(const unsigned char* p) { return p[0] >= 80 && p[0] > p[1] && p[1] > p[2] && p[0] - p[2] >= 35; }

/// The share of the box `x0,y0,x1,y1` (pixels, top-left origin) that is sand, or -1 when it cannot be read.
double sandShare(const char* path, int x0, int y0, int x1, int y1) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path, &width, &height, &channels, 3);
    if (!pixels) return -1.0;
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, x0, width);
    y0 = std::clamp(y0, 0, height);
    y1 = std::clamp(y1, y0, height);
    long sand = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sand += sandy(pixels + (static_cast<long>(y) * width + x) * 3);
            ++all;
        }
    }
    stbi_image_free(pixels);
    return all > 0 ? static_cast<double>(sand) / static_cast<double>(all) : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: picture_variety_check PICTURE.png...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        int box[4] = {0, 0, 0, 0};
        const size_t at = path.find("=sand@");
        const bool wantsSand = at != std::string::npos;
        if (wantsSand) {
            if (std::sscanf(path.c_str() + at + 6, "%d,%d,%d,%d", &box[0], &box[1], &box[2], &box[3]) != 4) {
                std::fprintf(stderr, "picture_variety_check: %s: the sand box must be X0,Y0,X1,Y1\n", argv[i]);
                return 2;
            }
            path.resize(at);
        }
        int colours = 0;
        double topShare = 0.0, spread = 0.0;
        const char* problem = fault(path.c_str(), colours, topShare, spread);
        bool ok = problem[0] == '\0';
        std::printf("%s %s: %d colours, commonest %.0f%% of the picture, light spread %.0f%s%s\n", ok ? "ok" : "FAIL",
                    path.c_str(), colours, topShare * 100.0, spread, ok ? "" : " - ", problem);
        if (ok && wantsSand) {
            const double share = sandShare(path.c_str(), box[0], box[1], box[2], box[3]);
            ok = share >= 0.5;
            std::printf("%s %s: %.0f%% sand in %d,%d-%d,%d%s\n", ok ? "ok" : "FAIL", path.c_str(), share * 100.0,
                        box[0], box[1], box[2], box[3], ok ? "" : " - the shore should show there");
        }
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// Says whether the scope screenshots show a round glass: its width across equals its height, centred on the screen.
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Pixels darker than this in every channel are the black around the glass (the glass's own dark rim included).
constexpr int kBlack = 24;
// This many black pixels in a row end the glass; the reticle's lines are thinner.
constexpr int kBlackRun = 10;
// The scans keep this far off the centre lines, where the reticle's bars lie.
constexpr int kOffAxis = 16;
// Width and height may differ by this share of the height (a pixel or two of rim on each side).
constexpr double kRoundness = 0.02;

struct Picture {
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;
    bool black(int x, int y) const {
        const unsigned char* p = pixels + (static_cast<long>(y) * width + x) * 3;
        return p[0] < kBlack && p[1] < kBlack && p[2] < kBlack;
    }
};

// From (x, y) in steps of (dx, dy): the last glass pixel before a run of black, or -1 when the edge comes first.
int glassEdge(const Picture& p, int x, int y, int dx, int dy) {
    int run = 0;
    int lastGlass = -1;
    while (x >= 0 && y >= 0 && x < p.width && y < p.height) {
        if (p.black(x, y)) {
            if (++run >= kBlackRun) return lastGlass;
        } else {
            run = 0;
            lastGlass = dx != 0 ? x : y;
        }
        x += dx;
        y += dy;
    }
    return -1;
}

// The picture's fault, or an empty string when it passes.
const char* fault(const char* path, double& across, double& down, double& offX, double& offY) {
    Picture p;
    int channels = 0;
    p.pixels = stbi_load(path, &p.width, &p.height, &channels, 3);
    if (!p.pixels) return "cannot be read as a picture";
    const int cx = p.width / 2;
    const int cy = p.height / 2;
    const int left = glassEdge(p, cx, cy + kOffAxis, -1, 0);
    const int right = glassEdge(p, cx, cy + kOffAxis, 1, 0);
    const int top = glassEdge(p, cx + kOffAxis, cy, 0, -1);
    const int bottom = glassEdge(p, cx + kOffAxis, cy, 0, 1);
    stbi_image_free(p.pixels);
    if (left < 0 || right < 0 || top < 0 || bottom < 0) return "shows no black ring around the glass";
    // A chord kOffAxis off the centre is a little shorter than the diameter.
    const auto diameter = [](double chord) { return 2.0 * std::sqrt(chord * chord / 4.0 + kOffAxis * kOffAxis); };
    across = diameter(right - left + 1);
    down = diameter(bottom - top + 1);
    offX = (left + right) / 2.0 - cx;
    offY = (top + bottom) / 2.0 - cy;
    if (std::abs(across - down) > kRoundness * down) return "the glass is an oval";
    if (std::abs(offX) > 3.0 || std::abs(offY) > 3.0) return "the glass is off the screen's centre";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scope_round_check SCOPE_SCREENSHOT.png...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        double across = 0.0, down = 0.0, offX = 0.0, offY = 0.0;
        const char* problem = fault(argv[i], across, down, offX, offY);
        const bool ok = problem[0] == '\0';
        std::printf("%s %s: glass %.0f across, %.0f down, centre off by %.1f, %.1f%s%s\n", ok ? "ok" : "FAIL", argv[i],
                    across, down, offX, offY, ok ? "" : " - ", problem);
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// The ray-cast figure as a program of its own, built twice for the browser's engine (with the
// SSE2 paths as wasm SIMD, and plain), so the browser test can show what the vector paths give.
#include <cstdio>

extern "C" double timberline_ray_figure(double seconds);

int main() {
    std::printf("%.0f\n", timberline_ray_figure(1.0));
    return 0;
}

// A picture in memory, RGBA floats: what a camera renders and what image effects read and write.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.hpp"

namespace tl {

/// Row 0 is the bottom row, as screens and GPUs count them. Every call that
/// writes pixels changes `revision()`, which is how the effect chain tells an
/// effect that wrote its output from a component that left it alone.
class RenderImage {
public:
    RenderImage() = default;
    RenderImage(int width, int height, const Vec4& fill = Vec4(0.0f, 0.0f, 0.0f, 1.0f));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    /// New size with every pixel cleared to opaque black; the same size keeps the pixels.
    void resize(int width, int height);

    const Vec4& at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, const Vec4& rgba);
    void fill(const Vec4& rgba);
    /// Takes `source`'s size and pixels.
    void copyFrom(const RenderImage& source);

    const std::vector<Vec4>& pixels() const { return pixels_; }
    /// Direct access for effects that write every pixel; counts as a write.
    std::vector<Vec4>& writablePixels();

    std::uint64_t revision() const { return revision_; }

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Vec4> pixels_;
    std::uint64_t revision_ = 0;
};

}  // namespace tl

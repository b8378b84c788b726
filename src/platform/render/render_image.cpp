// Pixel storage of render images.
#include "platform/render/render_image.hpp"

#include <algorithm>

namespace tl {

// Keeps a picture as one flat array, row after row, and counts the writes made through set, fill,
// copyFrom and writablePixels, so comparing two readings of the count shows whether one of them
// ran.
RenderImage::RenderImage(int width, int height, const Vec4& fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

void RenderImage::resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Sizes are clamped first, so -4 by 3 compares and is stored as 0 by 3, with no pixels.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void RenderImage::set(int x, int y, const Vec4& rgba) {
    pixels_[index(x, y)] = rgba;
    ++revision_;
}

void RenderImage::fill(const Vec4& rgba) {
    std::fill(pixels_.begin(), pixels_.end(), rgba);
    ++revision_;
}

void RenderImage::copyFrom(const RenderImage& source) {
    width_ = source.width_;
    height_ = source.height_;
    pixels_ = source.pixels_;
    ++revision_;
}

std::vector<Vec4>& RenderImage::writablePixels() {
    // Counted when the reference is handed out, even if the caller then changes nothing.
    ++revision_;
    return pixels_;
}

}  // namespace tl

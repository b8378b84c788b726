// Framebuffer read-back and PNG encoding with stb_image_write.
#include "platform/backend/gl/screenshot.hpp"

#include "platform/backend/gl/gl_api.hpp"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tl {

// Turns the bound read framebuffer into a PNG file. readFramebuffer() returns tightly packed RGB
// rows, top first, which is the layout writePng() expects. writePng() encodes into memory before
// it opens the file, so a failed encoding leaves an existing picture as it was.
std::vector<unsigned char> readFramebuffer(int width, int height) {
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> bottomUp(row * static_cast<size_t>(height));
    // GL pads rows to four bytes by default: a width of 5 makes 15 bytes, GL would step 16, and
    // the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; image files from the top.
    std::vector<unsigned char> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    return topDown;
}

bool writePng(const std::string& path, const std::vector<unsigned char>& rgb, int width, int height,
              std::string& error) {
    std::string encoded;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &encoded, width, height, 3, rgb.data(), width * 3)) {
        error = "the picture could not be encoded";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    // Closing flushes the last bytes, so a write that fails only then, as on a full disk, still
    // reaches the check below.
    if (out) out.close();
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace tl

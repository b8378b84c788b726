// Saving what the GL framebuffer shows as a PNG file.
#pragma once

#include <string>
#include <vector>

namespace tl {

/// RGB pixels of the bound read framebuffer, rows top first.
std::vector<unsigned char> readFramebuffer(int width, int height);

/// Writes `rgb` (rows top first) as PNG. On failure returns the reason.
bool writePng(const std::string& path, const std::vector<unsigned char>& rgb, int width, int height,
              std::string& error);

}  // namespace tl

// Where the desktop build finds its rasterized pictures and its fonts.
#pragma once

#include <filesystem>

namespace tl {

/// The `assets` folder the build writes next to the program: beside the
/// executable, or up to three folders above it (test and benchmark programs
/// live in subfolders of the build). Empty when none is found.
std::filesystem::path findAssetRoot();

/// The system's DejaVu fonts.
std::filesystem::path regularFontPath();
std::filesystem::path boldFontPath();

}  // namespace tl

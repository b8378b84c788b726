// Where a backend finds its rasterized pictures and its fonts; each backend that draws defines these.
#pragma once

#include <filesystem>

namespace tl {

/// The `assets` folder with the pictures (its `ui` folder). On the desktop the one the build
/// writes next to the program: beside the executable, or up to three folders above it (test and
/// benchmark programs live in subfolders of the build); empty when none is found. In the
/// browser the folder of the data file the page loads.
std::filesystem::path findAssetRoot();

/// The DejaVu fonts: the system's on the desktop, copies in the data file in the browser.
std::filesystem::path regularFontPath();
std::filesystem::path boldFontPath();

}  // namespace tl

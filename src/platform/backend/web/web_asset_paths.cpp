// The browser build's pictures and fonts sit in the data file the page loads with the program.
#include "platform/backend/gl/asset_paths.hpp"

namespace tl {

std::filesystem::path findAssetRoot() { return "/assets"; }
std::filesystem::path regularFontPath() { return "/fonts/DejaVuSans.ttf"; }
std::filesystem::path boldFontPath() { return "/fonts/DejaVuSans-Bold.ttf"; }

}  // namespace tl

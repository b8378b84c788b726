// Asset and font lookup relative to the running executable.
#include "platform/backend/gl/asset_paths.hpp"

#include <SDL.h>

#include <string>
#include <system_error>

namespace tl {

// Climbs from the executable's folder through at most four levels and returns the first assets
// folder that holds a ui subfolder, testing the folder itself before its installed layout. The
// font paths are fixed and nothing here checks that they exist.
std::filesystem::path findAssetRoot() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    // "/opt/game/" becomes "/opt/game"; left as it is, the first climb would only strip the slash
    // and waste a level.
    if (!dir.has_filename()) dir = dir.parent_path();  // SDL ends the folder with a slash
    for (int level = 0; level < 4 && !dir.empty(); ++level) {
        std::error_code error;
        const std::filesystem::path candidate = dir / "assets";
        if (std::filesystem::is_directory(candidate / "ui", error)) return candidate;
        // Installed: <prefix>/bin/timberline finds <prefix>/share/timberline/assets.
        const std::filesystem::path installed = dir / "share" / "timberline" / "assets";
        if (std::filesystem::is_directory(installed / "ui", error)) return installed;
        const std::filesystem::path parent = dir.parent_path();
        // The root is its own parent, so climbing ends there.
        if (parent == dir) break;
        dir = parent;
    }
    return {};
}

std::filesystem::path regularFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
std::filesystem::path boldFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

}  // namespace tl

// Reading and writing the first frame's picture list.
#include "platform/backend/gl/first_frame_pictures.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstdio>

#include "platform/backend/gl/program_binary_file.hpp"
#include "platform/backend/gl/texture_cache.hpp"

namespace tl {

namespace {

// Turns a list of pictures and their upload details into lines of text and back, keeping only what
// passes its checks on the way in. A line that fails is dropped by itself and the rest still
// count, so a damaged list costs entries and not the whole start. Reading and writing the file is
// left to the callers.
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.find("..") != std::string_view::npos) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '/';
    });
}

}  // namespace

std::string formatPictureList(const std::vector<PictureUse>& pictures) {
    std::string text;
    for (const PictureUse& picture : pictures) {
        char detail[32];
        // %g writes 0.5 as "0.5" and 1 as "1", with at most six significant digits. The parser
        // compares details exactly, so a step has to survive this rounding to be read back.
        std::snprintf(detail, sizeof detail, "%g", static_cast<double>(picture.detail));
        text += picture.name + " " + detail + "\n";
    }
    return text;
}

std::vector<PictureUse> parsePictureList(std::string_view text) {
    std::vector<PictureUse> pictures;
    while (!text.empty() && pictures.size() < kMaxFirstFramePictures) {
        // A last line without a newline ends where the text does, and the clamp two lines down
        // keeps the removal from running past that end.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, space);
        // strtof needs a terminating zero, which a view into the text does not have, so the value
        // is copied.
        const std::string value(line.substr(space + 1));
        char* stop = nullptr;
        // `stop` must reach the end of the value, so "0.5x" is rejected, and a NaN fails the test
        // for being above zero.
        const float detail = std::strtof(value.c_str(), &stop);
        // Only the details the cache uploads at, so a damaged line cannot ask for a huge picture.
        const bool step = !value.empty() && stop == value.c_str() + value.size() && detail > 0.0f &&
                          TextureCache::detailFor(detail) == detail;
        if (!plainName(name) || !step) continue;
        // The first line for a name wins; a later one with another detail is ignored.
        const bool seen = std::any_of(pictures.begin(), pictures.end(), [&](const PictureUse& p) { return p.name == name; });
        if (!seen) pictures.push_back({std::string(name), detail});
    }
    return pictures;
}

std::filesystem::path pictureListPath(const std::filesystem::path& folder, std::string_view firstScene) {
    std::filesystem::path file = programFilePath(folder, std::string("first-frame-") + std::string(firstScene));
    return file.replace_extension(".pictures");
}

}  // namespace tl

// The pictures a start's first frame drew, kept so the next start can decode them while its window opens.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

/// A picture and the detail it was uploaded at (see TextureCache::detailFor).
struct PictureUse {
    std::string name;
    float detail = 1.0f;
    bool operator==(const PictureUse&) const = default;
};

/// More are not kept: the list is a hint for a first screen, not a catalogue.
inline constexpr std::size_t kMaxFirstFramePictures = 32;

/// One "NAME DETAIL" a line.
std::string formatPictureList(const std::vector<PictureUse>& pictures);

/// The list back from its file, which is outside input: a line whose name
/// could leave the asset folder or whose detail is not one of the steps is
/// skipped, a repeated name counts once, and no more than kMaxFirstFramePictures are read.
std::vector<PictureUse> parsePictureList(std::string_view text);

/// The list for runs that start on `firstScene`, in the cache `folder`.
std::filesystem::path pictureListPath(const std::filesystem::path& folder, std::string_view firstScene);

}  // namespace tl

// Following a save path that is a symbolic link to the file it names, so the game writes that file, not over the link.
#pragma once

#include <filesystem>

namespace tl {

/// The file `path` leads to through any chain of symbolic links in its last
/// part (a relative link is taken from the link's own folder); `path` itself
/// when it is not a link. The file need not exist (a link to a save yet to be
/// made leads there). A chain of more than 40 links, or one that cannot be
/// read, gives `path` back, so reading it reports the loop.
std::filesystem::path followSaveLink(const std::filesystem::path& path);

}  // namespace tl

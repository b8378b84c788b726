// Follows the links in the last part of a save path, as a start-up does once.
#include "platform/backend/posix/save_link.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tl {

std::filesystem::path followSaveLink(const std::filesystem::path& path) {
    constexpr int maxLinks = 40;
    std::filesystem::path at = path;
    // Hops 0 to 40 allow 40 links followed plus one last look at the file they lead to; a 41st
    // link ends the loop.
    for (int hop = 0; hop <= maxLinks; ++hop) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        // Some file systems report size 0 for a link, hence 255. The extra byte exposes
        // truncation: a 10-byte link gets 11, so a length of 11 means it grew in between.
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return path;
        const std::filesystem::path next(std::string(target.data(), static_cast<std::size_t>(length)));
        at = (next.is_absolute() ? next : at.parent_path() / next).lexically_normal();
    }
    return path;
}

}  // namespace tl

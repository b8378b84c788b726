// Moves a damaged file aside without replacing an earlier backup.
#include "platform/backend/posix/move_aside.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace tl {
namespace {

constexpr int maxSuffix = 1000;

/// 0, EEXIST when `to` is taken, or another errno.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // File systems without an atomic no-replace rename: check first; the
    // race with another process choosing the same backup name is accepted.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

MoveAsideResult moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) {
    const std::string stem = path.string() + ".bad-" + std::to_string(unixSeconds);
    MoveAsideResult result;
    for (int suffix = 0; suffix <= maxSuffix; ++suffix) {
        std::filesystem::path candidate = suffix == 0 ? stem : stem + "-" + std::to_string(suffix);
        const int error = renameNoReplace(path, candidate);
        if (error == 0) {
            result.movedTo = std::move(candidate);
            return result;
        }
        if (error != EEXIST) {
            result.status = IoStatus::failed("rename " + path.string() + " to " + candidate.string(), error);
            return result;
        }
    }
    result.status = IoStatus::failed("rename " + path.string() + " to " + stem + "-*", EEXIST);
    return result;
}

}  // namespace tl

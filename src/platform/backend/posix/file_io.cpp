// POSIX file helpers for the save store.
#include "platform/backend/posix/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace tl {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor() { close(); }

int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int FileDescriptor::close() {
    if (fd_ < 0) return 0;
    // Not retried on EINTR: Linux has released the descriptor by then, and a
    // retry could close one that another open just received.
    const int result = ::close(release());
    return result == 0 || errno == EINTR ? 0 : errno;
}

FileDescriptor openRetrying(int dirFd, const char* name, int flags, unsigned mode) {
    int fd = -1;
    do {
        fd = ::openat(dirFd, name, flags | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return FileDescriptor(fd);
}

namespace {

/// What stands at a path that is not a regular file, for a log line.
const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

}  // namespace

ReadResult readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking, so a FIFO put in the file's place cannot hold the start up; refused below.
    FileDescriptor fd = openRetrying(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!fd.valid()) {
        const int error = errno;
        // ENOTDIR: a file stands where a parent folder should be, so the file cannot exist either.
        struct stat info {};
        if (error == ENOENT || error == ENOTDIR) {
            result.outcome = ReadOutcome::missing;
        } else if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            // A socket cannot be opened at all (ENXIO, "No such device or address"): say what it is instead.
            result.status = IoStatus::refused("read " + path.string(), kindOf(info.st_mode));
        } else {
            result.status = IoStatus::failed("open " + path.string(), error);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        const int error = errno;
        result.status = IoStatus::failed("fstat " + path.string(), error);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.status = IoStatus::failed("read " + path.string(), EISDIR);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = IoStatus::refused("read " + path.string(), kindOf(info.st_mode));
        return result;
    }
    const auto tooLarge = [&](std::uint64_t size) {
        result.outcome = ReadOutcome::tooLarge;
        result.size = size;
        result.bytes.clear();
        return result;
    };
    // The size on record decides before any memory is taken: a sparse file can claim terabytes.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLarge(static_cast<std::uint64_t>(info.st_size));
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            result.status = IoStatus::failed("read " + path.string(), error);
            result.bytes.clear();
            return result;
        }
        if (got == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            return tooLarge(result.bytes.size() + static_cast<std::uint64_t>(got));
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    result.outcome = ReadOutcome::ok;
    return result;
}

int writeAllAt(int fd, std::string_view bytes, long long offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(offset + static_cast<long long>(done)));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A regular file that accepts nothing without an error would loop forever.
        if (wrote == 0) return EIO;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

int writeAllAtDurably(int fd, std::string_view bytes, long long offset) {
    std::size_t done = 0;
#ifdef RWF_DSYNC
    iovec piece{const_cast<char*>(bytes.data()), bytes.size()};
    ssize_t wrote = -1;
    do {
        wrote = ::pwritev2(fd, &piece, 1, static_cast<off_t>(offset), RWF_DSYNC);
    } while (wrote < 0 && errno == EINTR);
    if (wrote == static_cast<ssize_t>(bytes.size())) return 0;
    // A kernel or file system without the flag, or a short write: the rest the long way.
    if (wrote < 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) return errno;
    done = wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
#endif
    // Without a write that flushes itself (the browser's file system): write, then flush.
    if (const int error = writeAllAt(fd, bytes.substr(done), offset + static_cast<long long>(done))) return error;
    return syncRetrying(fd, true);
}

int syncRetrying(int fd, bool dataOnly) {
    int result = 0;
    do {
        result = dataOnly ? ::fdatasync(fd) : ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

IoStatus makeDirectoriesDurably(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = dir; !at.empty(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return IoStatus::failed("mkdir " + (missing.empty() ? at : missing.back()).string(), ENOTDIR);
            }
            break;
        }
        if (const int error = errno; error != ENOENT) return IoStatus::failed("stat " + at.string(), error);
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0) {
            if (const int error = errno; error != EEXIST) return IoStatus::failed("mkdir " + it->string(), error);
        }
        std::filesystem::path parent = it->parent_path();
        if (parent.empty()) parent = ".";
        FileDescriptor parentFd = openRetrying(AT_FDCWD, parent.c_str(), O_RDONLY | O_DIRECTORY);
        if (!parentFd.valid()) {
            const int error = errno;
            return IoStatus::failed("open " + parent.string(), error);
        }
        if (const int error = syncRetrying(parentFd.get(), false)) {
            return IoStatus::failed("fsync " + parent.string(), error);
        }
    }
    return {};
}

}  // namespace tl

// POSIX file helpers for the save store: whole-file reads and writes that survive EINTR and short transfers.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/save_store.hpp"

namespace tl {

/// Owns one open file descriptor and closes it once.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    /// Closes now and reports the close error (some file systems report
    /// failed writes only here); returns 0 or errno.
    int close();

private:
    int fd_ = -1;
};

/// Opens with EINTR retried; returns an invalid descriptor and sets errno on failure.
FileDescriptor openRetrying(int dirFd, const char* name, int flags, unsigned mode = 0);

/// Reads a whole regular file of at most `maxBytes`. A path that does not
/// exist (or whose parent is not a folder) is `missing`; a larger file is
/// `tooLarge` and not read; anything else that stops the read (permissions, a
/// directory, a FIFO or device, I/O) is `failed`. Never blocks on a FIFO.
ReadResult readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

/// Writes all of `bytes` at `offset`, resuming after short writes and EINTR.
/// Returns 0 or errno.
int writeAllAt(int fd, std::string_view bytes, long long offset);

/// fsync or fdatasync with EINTR retried; returns 0 or errno.
int syncRetrying(int fd, bool dataOnly);
/// `bytes` written at `offset` and on the disk when it returns, as writeAllAt
/// then fdatasync would leave them, in one call where the kernel takes
/// RWF_DSYNC (0 or an errno).
int writeAllAtDurably(int fd, std::string_view bytes, long long offset);

/// Creates `dir` and any missing parents (mode 0700, as the XDG base
/// directory rule asks), syncing each parent so the new folders survive a crash.
IoStatus makeDirectoriesDurably(const std::filesystem::path& dir);

}  // namespace tl

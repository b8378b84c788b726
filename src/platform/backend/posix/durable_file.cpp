// Durable whole-file replacement: temp file, sync, rename (or exchange) over the target, sync the folder.
#include "platform/backend/posix/durable_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tl {

DurableFile::DurableFile(std::filesystem::path target)
    : target_(std::move(target)),
      temp_(target_.string() + ".tmp"),
      folder_(target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path()),
      targetName_(target_.filename().string()),
      tempName_(temp_.filename().string()) {}

DurableFile::~DurableFile() {
    struct stat info {};
    // Only our own spare: another store on the same file may have put its own there since.
    if (spare_ && ::lstat(temp_.c_str(), &info) == 0 && info.st_dev == spare_->device && info.st_ino == spare_->inode) {
        ::unlink(temp_.c_str());
    }
}

FileDescriptor DurableFile::openFolder(IoStatus& status) const {
    FileDescriptor folder = openRetrying(AT_FDCWD, folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (!folder.valid() && errno == ENOENT) {
        status = makeDirectoriesDurably(folder_);
        if (!status.ok()) return folder;
        folder = openRetrying(AT_FDCWD, folder_.c_str(), O_RDONLY | O_DIRECTORY);
    }
    if (!folder.valid()) {
        const int error = errno;
        status = IoStatus::failed("open " + folder_.string(), error);
    }
    return folder;
}

FileDescriptor DurableFile::openTemp(int folderFd, IoStatus& status, bool& reused, long long& oldSize) const {
    reused = false;
    oldSize = 0;
    if (spare_) {
        FileDescriptor spare = openRetrying(folderFd, tempName_.c_str(), O_WRONLY | O_NOFOLLOW);
        struct stat info {};
        // Only the very file we parked there, with no other name that would see it change.
        if (spare.valid() && ::fstat(spare.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
            info.st_dev == spare_->device && info.st_ino == spare_->inode) {
            reused = true;
            oldSize = static_cast<long long>(info.st_size);
            return spare;
        }
    }
    // Whatever is under the temp name now (a kill's leftover, or a file of
    // unknown state) may still be the target on disk; write a new file instead.
    if (::unlinkat(folderFd, tempName_.c_str(), 0) != 0 && errno != ENOENT) {
        const int error = errno;
        status = IoStatus::failed("unlink " + temp_.string(), error);
        return {};
    }
    FileDescriptor fresh = openRetrying(folderFd, tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (!fresh.valid()) {
        const int error = errno;
        status = IoStatus::failed("create " + temp_.string(), error);
    }
    return fresh;
}

IoStatus DurableFile::replace(std::string_view bytes) {
    IoStatus status;
    FileDescriptor folder = openFolder(status);
    if (!folder.valid()) return status;

    bool reused = false;
    long long oldSize = 0;
    FileDescriptor temp = openTemp(folder.get(), status, reused, oldSize);
    if (!temp.valid()) return status;
    // From here the temp file's contents change, so it is a spare no more
    // until this replace has fully reached the disk.
    spare_.reset();
    // A failed replace leaves no temp file behind (a full disk would otherwise keep a 0-byte one).
    const auto fail = [&](const char* call, int error) {
        temp.close();
        ::unlinkat(folder.get(), tempName_.c_str(), 0);
        return IoStatus::failed(std::string(call) + " " + temp_.string(), error);
    };

    if (const int error = writeAllAt(temp.get(), bytes, 0)) return fail("write", error);
    if (reused && oldSize > static_cast<long long>(bytes.size())) {
        if (::ftruncate(temp.get(), static_cast<off_t>(bytes.size())) != 0) return fail("truncate", errno);
    }
    // fdatasync: the data and the size are what must reach the disk before the rename; the times need not.
    if (const int error = syncRetrying(temp.get(), true)) return fail("fsync", error);
    if (const int error = temp.close()) return fail("close", error);

    bool exchanged = false;
#ifdef RENAME_EXCHANGE
    // Exchange only with a regular file: a folder or link put there by someone
    // else must not end up under the temp name.
    struct stat targetInfo {};
    if (::fstatat(folder.get(), targetName_.c_str(), &targetInfo, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(targetInfo.st_mode)) {
        if (::renameat2(folder.get(), tempName_.c_str(), folder.get(), targetName_.c_str(), RENAME_EXCHANGE) == 0) {
            exchanged = true;
        } else if (errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            const int error = errno;
            ::unlinkat(folder.get(), tempName_.c_str(), 0);
            return IoStatus::failed("rename " + temp_.string() + " to " + target_.string(), error);
        }
    }
#endif
    if (!exchanged && ::renameat(folder.get(), tempName_.c_str(), folder.get(), targetName_.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder.get(), tempName_.c_str(), 0);
        return IoStatus::failed("rename " + temp_.string() + " to " + target_.string(), error);
    }
    if (const int error = syncRetrying(folder.get(), false)) {
        // The old contents under the temp name are not known to be off the target's name on disk.
        if (exchanged) ::unlinkat(folder.get(), tempName_.c_str(), 0);
        return IoStatus::failed("fsync " + folder_.string(), error);
    }

#ifdef RENAME_EXCHANGE
    // The old target now sits under the temp name, and that is on disk.
    if (exchanged) spare_ = FileId{targetInfo.st_dev, targetInfo.st_ino};
#endif
    return {};
}

}  // namespace tl

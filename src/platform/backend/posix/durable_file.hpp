// Replaces a file's whole contents so that a crash or kill at any moment leaves the old or the new complete file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/backend/posix/file_io.hpp"

namespace tl {

/// Writes a temp file "<target>.tmp" in the target's folder, syncs it, renames
/// it over the target and syncs the folder: two flushes, so the save store
/// keeps it for rewriting the plain file now and then (see JournaledFile). After the first replace the old
/// target is kept (by an atomic name exchange) as the next temp file and
/// rewritten in place, which spares the file system freeing and allocating
/// blocks on every save (it halves the cost of a save on ext4); so at most one
/// temp file sits beside the target, and the destructor removes it; a replace
/// that fails removes the temp file it was writing. The price:
/// a reader that keeps the old target open across the next save sees it
/// rewritten, where a plain rename would leave it unchanged. One thread at a time.
class DurableFile final : public SaveFile {
public:
    explicit DurableFile(std::filesystem::path target);
    ~DurableFile() override;
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    /// Makes `bytes` the target's contents, creating missing parent folders.
    /// On failure the target is untouched (old contents, or still absent).
    IoStatus replace(std::string_view bytes) override;

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& tempPath() const { return temp_; }

private:
    struct FileId {
        dev_t device = 0;
        ino_t inode = 0;
    };

    FileDescriptor openFolder(IoStatus& status) const;
    FileDescriptor openTemp(int folderFd, IoStatus& status, bool& reused, long long& oldSize) const;

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::filesystem::path folder_;
    std::string targetName_;
    std::string tempName_;
    /// The file now under the temp name, once its move there is known to be on
    /// disk; only then may it be overwritten in place. Empty otherwise.
    std::optional<FileId> spare_;
};

}  // namespace tl

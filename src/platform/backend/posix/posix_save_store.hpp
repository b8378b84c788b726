// The save store of POSIX systems: plain files, replaced durably (temp file, fsync, rename, fsync of the folder).
#pragma once

#include "platform/prefs/save_store.hpp"

namespace tl {

/// Holds no state of its own; each bound file keeps what it needs (see DurableFile).
class PosixSaveStore final : public SaveStore {
public:
    ReadResult read(const std::filesystem::path& path) override;
    MoveAsideResult moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) override;
    std::unique_ptr<SaveFile> bind(const std::filesystem::path& path) override;
};

}  // namespace tl

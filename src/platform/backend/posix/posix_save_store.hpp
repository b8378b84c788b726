// The save store of POSIX systems: plain JSON files, committed through a journal beside them in one flush.
#pragma once

#include "platform/prefs/save_store.hpp"

namespace tl {

/// Holds no state of its own; each bound file keeps what it needs (see JournaledFile).
class PosixSaveStore final : public SaveStore {
public:
    std::filesystem::path resolve(const std::filesystem::path& path) override;
    ReadResult read(const std::filesystem::path& path) override;
    MoveAsideResult moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) override;
    std::unique_ptr<SaveFile> bind(const std::filesystem::path& path) override;
    ReadResult readPlain(const std::filesystem::path& path) override;
    std::unique_ptr<SaveFile> bindPlain(const std::filesystem::path& path) override;
};

}  // namespace tl

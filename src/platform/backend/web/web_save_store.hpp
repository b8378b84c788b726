// The browser's save store: files in a folder backed by IndexedDB, written whole and handed to the database after each commit.
#pragma once

#include "platform/backend/posix/posix_save_store.hpp"
#include "platform/prefs/save_store.hpp"

namespace tl {

/// The folder the page mounts on IndexedDB and fills from it before the program starts (shell.js).
inline constexpr const char* kWebSaveFolder = "/saves";

/// Reads and moves aside like the POSIX store (the folder is an ordinary one to the program).
/// A replace writes a temporary file and renames it over the old one, so the folder always
/// holds one whole save, then asks the page to copy the folder to IndexedDB: the copy is one
/// database transaction, so a closed tab keeps the last copy or the one before, never half.
/// Copies asked for while one runs are folded into one more after it.
class WebSaveStore final : public SaveStore {
public:
    std::filesystem::path resolve(const std::filesystem::path& path) override { return path; }
    ReadResult read(const std::filesystem::path& path) override { return files_.read(path); }
    MoveAsideResult moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) override;
    std::unique_ptr<SaveFile> bind(const std::filesystem::path& path) override;

private:
    PosixSaveStore files_;
};

/// Asks the page to copy the save folder to IndexedDB.
void persistSaveFolder();

}  // namespace tl

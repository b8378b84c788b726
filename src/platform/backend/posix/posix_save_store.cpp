// POSIX files behind the save store, shared by the headless and desktop backends.
#include "platform/backend/posix/posix_save_store.hpp"

#include "platform/backend/posix/durable_file.hpp"
#include "platform/backend/posix/file_io.hpp"
#include "platform/backend/posix/journaled_file.hpp"
#include "platform/backend/posix/move_aside.hpp"
#include "platform/backend/posix/save_link.hpp"

namespace tl {

std::filesystem::path PosixSaveStore::resolve(const std::filesystem::path& path) { return followSaveLink(path); }

// Goes through the journal as well, so a commit that tidy() has not yet written to the plain file
// is still found.
ReadResult PosixSaveStore::read(const std::filesystem::path& path) { return readJournaled(path); }

MoveAsideResult PosixSaveStore::moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) {
    // The `tl::` is needed: unqualified, the name would find this member and call itself without
    // end.
    return tl::moveAside(path, unixSeconds);
}

// Each call builds a separate JournaledFile with its own sequence and stamp.
std::unique_ptr<SaveFile> PosixSaveStore::bind(const std::filesystem::path& path) {
    return std::make_unique<JournaledFile>(path);
}

ReadResult PosixSaveStore::readPlain(const std::filesystem::path& path) {
    return readWholeFile(path, kMaxSaveBytes);
}

// Temp file, flush, rename, flush of the folder: a kill leaves the old file or the new one.
std::unique_ptr<SaveFile> PosixSaveStore::bindPlain(const std::filesystem::path& path) {
    return std::make_unique<DurableFile>(path);
}

SaveStore& defaultSaveStore() {
    static PosixSaveStore store;
    return store;
}

}  // namespace tl

// Where the preference store keeps its file: each platform provides one SaveStore (POSIX files, browser storage).
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace tl {

/// Outcome of a storage operation; on failure it names the call, its file and errno.
struct IoStatus {
    int error = 0;     ///< errno of the failed call; 0 on success
    std::string call;  ///< e.g. "fsync /home/a/prefs.json.tmp"

    bool ok() const { return error == 0; }
    /// "fsync /home/a/prefs.json.tmp: No space left on device"
    std::string message() const { return call + ": " + std::error_code(error, std::generic_category()).message(); }

    /// `call` names the call and its file(s), e.g. "fsync /a/prefs.json.tmp".
    static IoStatus failed(std::string call, int error) {
        IoStatus status;
        status.error = error != 0 ? error : EIO;
        status.call = std::move(call);
        return status;
    }
};

enum class ReadOutcome { ok, missing, failed };

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::failed;
    std::string bytes;
    IoStatus status;  ///< why it failed, when outcome is failed
};

struct MoveAsideResult {
    IoStatus status;
    std::filesystem::path movedTo;  ///< set on success
};

/// One saved file whose whole contents are replaced at once. One thread at a time.
class SaveFile {
public:
    virtual ~SaveFile() = default;
    /// Makes `bytes` the file's contents durably: once it returns ok, a crash or
    /// kill leaves the new contents; before that, the old ones (or no file).
    /// On failure the file is untouched.
    virtual IoStatus replace(std::string_view bytes) = 0;
};

/// The durable storage of a platform. Paths name files in the platform's own
/// terms (a real path on POSIX, a key in browser storage).
class SaveStore {
public:
    virtual ~SaveStore() = default;

    /// Reads a whole file. One that does not exist (or whose folder does not)
    /// is `missing`; anything else that stops the read is `failed`.
    virtual ReadResult read(const std::filesystem::path& path) = 0;

    /// Moves a damaged file out of the way to "<path>.bad-<unixSeconds>", or
    /// "...-1", "...-2" and so on when that name is taken; never over another file.
    virtual MoveAsideResult moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) = 0;

    /// The file at `path` for durable replaces, made (with its folders) on the first one.
    virtual std::unique_ptr<SaveFile> bind(const std::filesystem::path& path) = 0;
};

/// The store of the platform this program is built for, used where none is
/// handed in (unit tests, tools): the POSIX files of platform/backend/posix.
SaveStore& defaultSaveStore();

}  // namespace tl

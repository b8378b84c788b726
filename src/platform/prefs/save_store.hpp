// Where the preference store keeps its file: each platform provides one SaveStore (POSIX files, browser storage).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace tl {

/// The largest save a store reads or writes: far above what the game stores
/// (a few kilobytes), small enough that a stray huge file costs nothing.
inline constexpr std::size_t kMaxSaveBytes = 1024 * 1024;

/// Outcome of a storage operation; on failure it names the call, its file and errno.
struct IoStatus {
    int error = 0;     ///< errno of the failed call; 0 on success
    std::string call;  ///< e.g. "fsync /home/a/prefs.json.tmp"
    /// Plain words that replace the system's message when it would mislead
    /// ("it is a FIFO, not a regular file" rather than "Invalid argument").
    std::string reason;

    bool ok() const { return error == 0; }
    /// "fsync /home/a/prefs.json.tmp: No space left on device"
    std::string message() const {
        return call + ": " + (reason.empty() ? std::error_code(error, std::generic_category()).message() : reason);
    }

    /// `call` names the call and its file(s), e.g. "fsync /a/prefs.json.tmp".
    static IoStatus failed(std::string call, int error) {
        IoStatus status;
        status.error = error != 0 ? error : EIO;
        status.call = std::move(call);
        return status;
    }
    /// A call that was not made, or whose result is refused, for the reason given.
    static IoStatus refused(std::string call, std::string reason, int error = EINVAL) {
        IoStatus status = failed(std::move(call), error);
        status.reason = std::move(reason);
        return status;
    }
};

/// `tooLarge`: a file over kMaxSaveBytes, which is not read at all.
enum class ReadOutcome { ok, missing, failed, tooLarge };

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::failed;
    std::string bytes;
    IoStatus status;         ///< why it failed, when outcome is failed
    std::uint64_t size = 0;  ///< the file's size, when outcome is tooLarge
    /// The bytes hold commits the plain file does not show yet (a store that
    /// commits to a journal beside it); a tidy() of the bound file catches it up.
    bool plainFileBehind = false;
};

struct MoveAsideResult {
    IoStatus status;
    std::filesystem::path movedTo;  ///< set on success
};

/// One saved file whose whole contents are replaced at once. One thread at a
/// time, which need not be the thread that bound it.
class SaveFile {
public:
    virtual ~SaveFile() = default;
    /// Makes `bytes` the file's contents durably: once it returns ok, a crash or
    /// kill leaves the new contents (SaveStore::read returns them); before that,
    /// the old ones (or no file). On failure the last good contents stay.
    virtual IoStatus replace(std::string_view bytes) = 0;
    /// Brings the copy a person reads up to date with the last replace, for a
    /// store that commits somewhere else first; may cost more than a replace.
    /// Nothing to do by default.
    virtual IoStatus tidy() { return {}; }
};

/// The durable storage of a platform. Paths name files in the platform's own
/// terms (a real path on POSIX, a key in browser storage).
class SaveStore {
public:
    virtual ~SaveStore() = default;

    /// The name the file is really kept under: where `path` is a link to a save
    /// elsewhere, the save it leads to, so reads and writes agree on one file.
    /// Called once when a file is opened. `path` itself by default.
    virtual std::filesystem::path resolve(const std::filesystem::path& path) { return path; }

    /// Reads a whole file, as its last successful replace left it. One that does not exist (or whose folder does not)
    /// is `missing`; one over kMaxSaveBytes is `tooLarge`; anything else that
    /// stops the read (not a regular file, permissions, I/O) is `failed`.
    virtual ReadResult read(const std::filesystem::path& path) = 0;

    /// Moves a damaged file out of the way to "<path>.bad-<unixSeconds>", or
    /// "...-1", "...-2" and so on when that name is taken; never over another file.
    virtual MoveAsideResult moveAside(const std::filesystem::path& path, std::int64_t unixSeconds) = 0;

    /// The file at `path` for durable replaces, made (with its folders) on the first one.
    virtual std::unique_ptr<SaveFile> bind(const std::filesystem::path& path) = 0;

    /// For a file a person edits (the settings) and the game writes seldom: read
    /// and replaced whole, with no journal beside it. The journaled ones by default.
    virtual ReadResult readPlain(const std::filesystem::path& path) { return read(path); }
    virtual std::unique_ptr<SaveFile> bindPlain(const std::filesystem::path& path) { return bind(path); }
};

/// The store of the platform this program is built for, used where none is
/// handed in (unit tests, tools): the POSIX files of platform/backend/posix.
SaveStore& defaultSaveStore();

}  // namespace tl

// The preference store: integers under string keys, read from memory, saved durably as a JSON file after a frame.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/log/log.hpp"
#include "platform/prefs/prefs_values.hpp"
#include "platform/prefs/save_store.hpp"

namespace tl {

/// Reads and writes are in-memory hash lookups; nothing touches the disk
/// until flush(). Keys are case-sensitive UTF-8 text (bytes that are not valid
/// UTF-8 are saved as U+FFFD). Used from one thread. The owner calls flush()
/// on quit; the destructor does not save.
class Prefs {
public:
    /// Keeps its file in the platform's default store (see defaultSaveStore()).
    explicit Prefs(Log& log);
    Prefs(Log& log, SaveStore& store);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The store the next open() reads from and binds its file in, which later
    /// flushes write; the backend hands its own in before the first open().
    /// `store` must outlive the store's use of it.
    void setStore(SaveStore& store) { store_ = &store; }

    /// Binds the store to `path` and loads it, replacing the values held so far.
    /// - Missing file: starts empty (not an error).
    /// - A file that does not parse, or holds anything but a JSON object of
    ///   key -> 32-bit integer: renamed to "<path>.bad-<unix seconds>" (with
    ///   "-1", "-2"... when taken), one warning names both files, the store
    ///   starts empty and the next flush() writes a good file.
    /// - A file that cannot be read (permissions, a folder, I/O error), or a bad
    ///   file that cannot be moved aside: one warning names it and the reason,
    ///   the store starts empty and keeps to memory for the rest of the run,
    ///   so the file is never written over: it may hold the player's progress,
    ///   and a permissions mix-up can still be fixed.
    void open(const std::filesystem::path& path);

    /// 0 when the key was never written.
    int getInt(std::string_view key) const;
    /// Visible to every later read at once; marks the store dirty only when the
    /// value read back changes (writing 0 to a key never written changes nothing).
    void setInt(std::string_view key, int value);

    /// True while memory holds changes that are not on disk.
    bool dirty() const { return dirty_; }

    /// When dirty, writes the whole store durably (see SaveFile::replace), creating
    /// missing parent folders; when clean, does nothing and returns true.
    /// On failure the values stay in memory, the store stays dirty so a later
    /// flush retries, and it returns false; the first failure, and any failure
    /// with a different reason, logs one error naming the file and the cause
    /// (the engine flushes every frame, so repeats are not logged).
    /// A store not bound to a writable file (before open(), or after an
    /// unreadable file) writes nothing: it returns !dirty().
    bool flush();

    /// The bound file; empty before open().
    const std::filesystem::path& path() const { return path_; }

    /// Sorted copy of all keys and values.
    std::map<std::string, int> snapshot() const;

    /// $XDG_DATA_HOME/timberline/prefs.json, or $HOME/.local/share/timberline/prefs.json
    /// when XDG_DATA_HOME is unset, empty or not absolute; without HOME, the
    /// home folder of the user database, and as a last resort "prefs.json" in
    /// the working folder.
    static std::filesystem::path defaultPath();

private:
    Log& log_;
    SaveStore* store_;
    PrefsValues values_;
    std::filesystem::path path_;
    /// Empty while the store keeps to memory.
    std::unique_ptr<SaveFile> file_;
    bool dirty_ = false;
    /// Reason of the last failed flush, so a failing disk does not log every frame.
    std::string lastFlushError_;
};

}  // namespace tl

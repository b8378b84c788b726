// The preference store: integers under string keys, read from memory, saved durably by a writer thread after a frame.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/prefs/prefs_values.hpp"
#include "platform/prefs/save_store.hpp"
#include "platform/prefs/save_writer.hpp"

namespace tl {

/// Reads and writes are in-memory hash lookups; nothing touches the disk on
/// the calling thread except open(). Keys are case-sensitive UTF-8 text (bytes
/// that are not valid UTF-8 are saved as U+FFFD). Used from one thread (the
/// game's); saves are committed by a writer thread of its own, so what the game
/// reads back never depends on when a save lands. The owner calls flush() on
/// quit; the destructor finishes the saves already handed over, and no more.
class Prefs {
public:
    /// Keeps its file in the platform's default store (see defaultSaveStore()).
    explicit Prefs(Log& log);
    Prefs(Log& log, SaveStore& store);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The store the next open() reads from and binds its file in, which later
    /// saves write; the backend hands its own in before the first open().
    /// `store` must outlive the store's use of it.
    void setStore(SaveStore& store) { store_ = &store; }
    /// When the writer brings the plain file up to date; takes effect at the next open().
    void setSaveTiming(SaveTiming timing) { timing_ = timing; }

    /// Binds the store to `path` (a link is followed once, here, to the file it
    /// names) and loads it, replacing the values held so far. One warning line
    /// for each of these, naming the file:
    /// - Missing file: starts empty (not an error, no line).
    /// - A file that is not one JSON object, or is over kMaxSaveBytes: renamed to
    ///   "<path>.bad-<unix seconds>" (with "-1", "-2"... when taken); the line
    ///   names both files and why; the store starts empty and the next save
    ///   writes a good file.
    /// - An object with values the game cannot hold (not a 32-bit whole number
    ///   written plainly): every other key is kept, the file is moved aside as
    ///   above, and the line names each dropped key and why, in plain words.
    /// - A key named twice: the last value is kept, and the line names the key.
    /// - A file that cannot be read (permissions, a folder, a FIFO, I/O error),
    ///   or a bad file that cannot be moved aside: the store starts with what it
    ///   could keep and stays in memory for the rest of the run, so the file is
    ///   never written over: it may hold the player's progress, and a
    ///   permissions mix-up can still be fixed.
    void open(const std::filesystem::path& path);

    /// 0 when the key was never written.
    int getInt(std::string_view key) const;
    /// Visible to every later read at once; marks the store dirty only when the
    /// value read back changes (writing 0 to a key never written changes nothing).
    void setInt(std::string_view key, int value);

    /// True while memory holds changes that are not known to be saved.
    bool dirty() const;

    /// End of a frame: hands the changes since the last call to the writer and
    /// returns at once; logs what the writer reported since (a failed save is
    /// logged once, not every frame). After a failed save nothing is retried
    /// until a value changes again (or flush()).
    void queueSave();
    /// Hands over what is pending (or the whole table again after a failed
    /// save) and waits until it is committed; true when it is. A store not
    /// bound to a writable file (before open(), or after an unreadable file)
    /// writes nothing: it returns !dirty().
    bool waitForSaves();
    /// waitForSaves(), then brings the plain file up to date with the last
    /// commit, creating missing parent folders as the first save does; for
    /// quitting. On failure the values stay in memory and the store stays dirty,
    /// so a later flush retries.
    bool flush();

    /// From now on reads and writes go to a copy in memory holding `values`, and nothing is
    /// saved, until endScratch(): a replay plays on it, so it changes no save. Changes made
    /// before the call are handed to the writer first. Calling it again replaces the copy.
    void beginScratch(const std::map<std::string, int>& values);
    /// Drops the copy and goes back to the values and file held before beginScratch().
    void endScratch();
    bool inScratch() const { return scratch_ != nullptr; }

    /// The bound file (after following a link); empty before open().
    const std::filesystem::path& path() const { return path_; }

    /// Sorted copy of all keys and values.
    std::map<std::string, int> snapshot() const;
    /// All keys and values, sorted byte-wise by key, without copying the keys;
    /// the views last until the next setInt() or open().
    std::vector<std::pair<std::string_view, int>> sortedEntries() const;

    /// What the writer has done since open(); zeros before the first save.
    SaveStats saveStats() const;

    /// $XDG_DATA_HOME/timberline/prefs.json, or $HOME/.local/share/timberline/prefs.json
    /// when XDG_DATA_HOME is unset, empty or not absolute; without HOME, the
    /// home folder of the user database, and as a last resort "prefs.json" in
    /// the working folder.
    static std::filesystem::path defaultPath();

private:
    bool bound() const { return file_ || writer_; }
    SaveWriter& writer();
    void handOver();
    void reportSaveMessages();
    void load(const ReadResult& read);
    /// Moves the file aside after `problem`; false (after a warning) when it cannot be.
    bool moveAside(const std::string& problem, const std::string& keptWhat);

    Log& log_;
    SaveStore* store_;
    SaveTiming timing_;
    PrefsValues values_;
    std::filesystem::path path_;
    /// The bound file until the writer starts and takes it; neither while the store keeps to memory.
    std::unique_ptr<SaveFile> file_;
    std::unique_ptr<SaveWriter> writer_;
    /// Changes since the last hand-over, in order; not kept until the writer has the whole table.
    std::vector<std::pair<std::string, int>> changes_;
    bool writerHasTable_ = false;
    /// Changes not handed over yet.
    bool unsent_ = false;
    /// The real values while a scratch copy stands in for them.
    std::unique_ptr<PrefsValues> scratch_;
};

}  // namespace tl

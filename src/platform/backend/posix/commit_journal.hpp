// CommitJournal: two checksummed slots in one preallocated file beside a save, so a commit is one write and one flush.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/posix/file_io.hpp"

namespace tl {

/// Which plain file a commit was made on top of: its size and checksum, or none.
struct PlainFileStamp {
    bool present = false;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;

    static PlainFileStamp of(std::string_view bytes);
    /// A file too large to have been written by the game: it matches no commit.
    static PlainFileStamp tooLarge(std::uint64_t size) { return {true, size, 0}; }
    bool operator==(const PlainFileStamp&) const = default;
};

struct JournalCommit {
    std::uint64_t sequence = 0;
    PlainFileStamp base;
    std::string payload;
};

/// What a journal file holds.
struct JournalScan {
    IoStatus status;            ///< set when the journal exists but cannot be read
    bool exists = false;
    std::uint64_t slotSize = 0;  ///< 0 when the file is not shaped like a journal (e.g. cut short)
    /// The complete commit with the highest sequence number, if any.
    std::optional<JournalCommit> top;
};

/// Each commit goes to slot `sequence % 2`, so the slot with the previous
/// commit is never touched while the next one is written: a kill or a torn
/// write leaves at least one complete, checksummed commit. Slots are written
/// in place in a file whose blocks were written once, so a flush carries data
/// only, no file-system metadata. A payload that outgrows its slot makes a new,
/// larger file, written beside the journal and renamed over it in one step.
/// One thread at a time.
class CommitJournal {
public:
    explicit CommitJournal(std::filesystem::path path);
    CommitJournal(const CommitJournal&) = delete;
    CommitJournal& operator=(const CommitJournal&) = delete;

    /// Reads both slots of the journal at `path` (missing is not an error).
    static JournalScan scan(const std::filesystem::path& path);

    /// Takes what scan() found in the file as its starting point: a file shaped
    /// like a journal is written in place, anything else is made anew.
    void adopt(const JournalScan& scanned);

    /// Makes `payload` commit `sequence` durably (once ok, scan() finds it).
    /// On failure the commits already in the file stay complete.
    IoStatus commit(std::uint64_t sequence, const PlainFileStamp& base, std::string_view payload);

    /// Deletes the journal file; for when the plain file shows its last commit.
    void remove();

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& tempPath() const { return temp_; }

private:
    IoStatus writeSlot(std::uint64_t sequence, const PlainFileStamp& base, std::string_view payload);
    IoStatus rebuild(std::uint64_t sequence, const PlainFileStamp& base, std::string_view payload);
    IoStatus openExisting(std::uint64_t slotSize);
    /// Lays out one slot (header, payload, zero padding to whole pages) in the page-aligned buffer.
    std::size_t fillSlot(std::uint64_t sequence, const PlainFileStamp& base, std::string_view payload);
    void reserveBuffer(std::size_t bytes);

    std::filesystem::path path_;
    std::filesystem::path temp_;
    std::filesystem::path folder_;
    FileDescriptor fd_;
    bool direct_ = false;
    /// Slot size of the file on disk while fd_ is open or can be opened again; 0 when there is none to write in place.
    std::uint64_t slotSize_ = 0;
    /// Page-aligned, as writes that bypass the page cache need.
    struct FreeAligned {
        void operator()(char* p) const;
    };
    std::unique_ptr<char, FreeAligned> buffer_;
    std::size_t bufferSize_ = 0;
};

/// "<target>.journal": where the commits of `target` go.
std::filesystem::path journalPathFor(const std::filesystem::path& target);

}  // namespace tl

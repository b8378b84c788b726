// JournaledFile: a save committed to a two-slot journal in one flush, with the plain JSON file rewritten when idle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/backend/posix/commit_journal.hpp"
#include "platform/backend/posix/durable_file.hpp"
#include "platform/prefs/save_store.hpp"

namespace tl {

/// replace() commits to "<target>.journal" (one write, one flush); tidy()
/// rewrites the target itself from the last commit (temp file, two flushes).
/// Each commit records a stamp of the target it was made on top of; a reader
/// (readJournaled) takes the journal's newest complete commit when the target
/// still matches its stamp, and the target otherwise, which then is either
/// rewritten from that very commit or changed by someone else since. So a kill
/// at any moment leaves the last commit (or the one before, mid-commit) and a
/// complete target file. When the object goes and the target shows the last
/// commit, the journal is deleted: between runs only the plain file remains.
/// One thread at a time.
class JournaledFile final : public SaveFile {
public:
    explicit JournaledFile(std::filesystem::path target);
    ~JournaledFile() override;
    JournaledFile(const JournaledFile&) = delete;
    JournaledFile& operator=(const JournaledFile&) = delete;

    IoStatus replace(std::string_view bytes) override;
    IoStatus tidy() override;

private:
    /// Once, before the first commit or tidy: what the target and the journal hold now.
    IoStatus prepare();

    std::filesystem::path target_;
    DurableFile plain_;
    CommitJournal journal_;
    bool prepared_ = false;
    /// Sequence number of the newest commit in the journal.
    std::uint64_t sequence_ = 0;
    /// The target as the next commit stands on it.
    PlainFileStamp base_;
    std::string plainText_;
    /// The newest commit, when the target does not show it.
    std::string lastCommit_;
    bool plainBehind_ = false;
};

/// What a start-up reads for `target`: the journal's newest commit made on top
/// of the target as it is, or else the target itself (see JournaledFile).
ReadResult readJournaled(const std::filesystem::path& target);

}  // namespace tl

// Commits to the journal, rewrites of the plain file, and the start-up read that picks the newest complete state.
#include "platform/backend/posix/journaled_file.hpp"

#include "platform/backend/posix/file_io.hpp"

namespace tl {
namespace {

// A missing file gets the default stamp, so a commit made before the target existed matches only
// while there is still no target. A failed read would land there too, which is why both callers
// return on `failed` before they ask for a stamp.
PlainFileStamp stampOf(const ReadResult& read) {
    switch (read.outcome) {
        case ReadOutcome::ok: return PlainFileStamp::of(read.bytes);
        case ReadOutcome::tooLarge: return PlainFileStamp::tooLarge(read.size);
        default: return {};
    }
}

}  // namespace

JournaledFile::JournaledFile(std::filesystem::path target)
    : target_(std::move(target)), plain_(target_), journal_(journalPathFor(target_)) {}

JournaledFile::~JournaledFile() {
    // An object that never prepared has not looked into the journal, which may hold a commit newer
    // than the target, so it must leave it in place.
    if (prepared_ && !plainBehind_) journal_.remove();
}

IoStatus JournaledFile::prepare() {
    const ReadResult plain = readWholeFile(target_, kMaxSaveBytes);
    if (plain.outcome == ReadOutcome::failed) return plain.status;
    JournalScan scan = CommitJournal::scan(journal_.path());
    if (!scan.status.ok()) return scan.status;

    base_ = stampOf(plain);
    plainText_ = plain.outcome == ReadOutcome::ok ? plain.bytes : std::string();
    if (scan.top) {
        // Taken over even when the stamp no longer matches, so the next commit still numbers above
        // the old one in the journal.
        sequence_ = scan.top->sequence;
        // Another stamp means the target was rewritten or changed after that commit, so the target
        // wins; equal text leaves nothing for tidy() to write.
        if (scan.top->base == base_ && scan.top->payload != plainText_) {
            lastCommit_ = std::move(scan.top->payload);
            plainBehind_ = true;
        }
    }
    journal_.adopt(scan);
    prepared_ = true;
    return {};
}

IoStatus JournaledFile::replace(std::string_view bytes) {
    if (!prepared_) {
        if (IoStatus status = prepare(); !status.ok()) return status;
    }
    // State moves on only after the commit succeeds: with sequence_ at 7, a failed commit 8 leaves
    // 7 and the earlier lastCommit_, and the retry is numbered 8 again.
    if (IoStatus status = journal_.commit(sequence_ + 1, base_, bytes); !status.ok()) return status;
    ++sequence_;
    lastCommit_.assign(bytes);
    plainBehind_ = lastCommit_ != plainText_;
    return {};
}

IoStatus JournaledFile::tidy() {
    if (!prepared_) {
        if (IoStatus status = prepare(); !status.ok()) return status;
    }
    if (!plainBehind_) return {};
    // On failure plainBehind_ stays true, so the next tidy() tries again and the destructor keeps
    // the journal.
    if (IoStatus status = plain_.replace(lastCommit_); !status.ok()) return status;
    // Later commits stand on this file; the journal's newest one holds the same text.
    plainText_ = std::move(lastCommit_);
    lastCommit_.clear();
    // From here the journal's commit carries an outdated stamp, which sends readers to the target
    // holding the same text.
    base_ = PlainFileStamp::of(plainText_);
    plainBehind_ = false;
    return {};
}

ReadResult readJournaled(const std::filesystem::path& target) {
    ReadResult plain = readWholeFile(target, kMaxSaveBytes);
    if (plain.outcome == ReadOutcome::failed) return plain;
    JournalScan scan = CommitJournal::scan(journalPathFor(target));
    if (!scan.status.ok()) {
        // Newer commits may be in there; reading the plain file alone could bring back an old state.
        ReadResult failed;
        failed.status = scan.status;
        return failed;
    }
    if (!scan.top || !(scan.top->base == stampOf(plain))) return plain;
    ReadResult journaled;
    journaled.outcome = ReadOutcome::ok;
    // Set also when the target is missing or too large, since it then cannot show the commit.
    journaled.plainFileBehind = plain.outcome != ReadOutcome::ok || scan.top->payload != plain.bytes;
    journaled.bytes = std::move(scan.top->payload);
    return journaled;
}

}  // namespace tl

// SaveWriter: the thread that commits the preference store's snapshots in order, so a save never stalls a frame.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/prefs/prefs_codec.hpp"
#include "platform/prefs/prefs_values.hpp"
#include "platform/prefs/save_store.hpp"

namespace tl {

/// How often the writer looks for work, and when the plain file is brought
/// up to date (SaveFile::tidy) after commits.
struct SaveTiming {
    /// An idle writer looks for handed-over changes this often. A hand-over
    /// never wakes it: waking a sleeping thread is a system call that cost the
    /// game thread up to 40 us, where a look every few milliseconds costs it nothing.
    std::chrono::milliseconds pickUpEvery{4};
    /// Once no commit has come for this long...
    std::chrono::milliseconds tidyWhenIdleFor{1000};
    /// ...or, under a steady stream of commits, this long after the first one it has not caught up with.
    std::chrono::milliseconds tidyAtLeastEvery{10000};
};

/// What the writer has done so far; for benchmarks and tests.
struct SaveStats {
    std::uint64_t commits = 0;  ///< SaveFile::replace calls, failed ones included
    std::uint64_t failedCommits = 0;
    std::uint64_t tidies = 0;   ///< SaveFile::tidy calls
    double lastCommitSeconds = 0.0;  ///< the last commit: applying the changes, encoding and the replace
    double commitSeconds = 0.0;      ///< all commits together
};

/// What the game thread hands over: the whole table once, then the changes since the last hand-over, in order.
struct SaveBatch {
    bool wholeTable = false;
    PrefsValues table;                                 ///< when wholeTable
    std::vector<std::pair<std::string, int>> changes;  ///< otherwise; empty to commit the same table again
};

/// Owns the bound file and one thread. Batches are applied in the order they
/// are handed over; the calls that wait wake the writer at once; when several wait, one commit writes the latest table.
/// A failed commit is not repeated on its own: the next batch commits the
/// whole table again. The log is the game thread's, so the writer only queues
/// lines (the first failure, and a failure with another reason) for it to take.
class SaveWriter {
public:
    SaveWriter(std::unique_ptr<SaveFile> file, std::string fileName, SaveTiming timing);
    /// Commits what was handed over, then stops; does not tidy.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Returns at once: a lock and a move; the writer picks the batch up
    /// within SaveTiming::pickUpEvery.
    void handOver(SaveBatch batch);
    /// Blocks until every batch handed over is committed or has failed; true
    /// when the last commit succeeded (or none was ever handed over).
    bool waitForCommits();
    /// Asks for a tidy as soon as the writer is free, without waiting.
    void requestTidy();
    /// Blocks until a tidy asked for now has run; true when it succeeded.
    bool tidyNow();

    /// Nothing handed over is outstanding and the last commit succeeded.
    bool allCommitted() const { return allCommitted_.load(std::memory_order_acquire); }
    /// The last commit failed (and was not followed by one that succeeded).
    bool lastCommitFailed() const { return lastCommitFailed_.load(std::memory_order_acquire); }
    bool hasMessages() const { return hasMessages_.load(std::memory_order_acquire); }
    std::vector<LogLine> takeMessages();
    SaveStats stats() const;

private:
    using Clock = std::chrono::steady_clock;

    void run();
    void commitQueued(std::unique_lock<std::mutex>& lock);
    void tidy(std::unique_lock<std::mutex>& lock);
    bool tidyDue(Clock::time_point now) const;
    Clock::time_point nextTidyAt() const;
    void queueMessage(LogLevel level, std::string text);

    std::unique_ptr<SaveFile> file_;
    const std::string fileName_;
    const SaveTiming timing_;
    /// The writer's own copy of the table, and the text of its last commit; touched only by the writer thread.
    PrefsFileTable table_;
    std::string text_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;     ///< work for the writer
    std::condition_variable settled_;  ///< a commit or a tidy finished
    std::vector<SaveBatch> queue_;
    std::vector<SaveBatch> taken_;     ///< the writer's side of the queue, kept for its capacity
    std::uint64_t handedOver_ = 0;     ///< batches handed over
    std::uint64_t committed_ = 0;      ///< batches committed or failed
    bool lastCommitOk_ = true;
    std::string lastCommitError_;
    std::string lastTidyError_;
    /// A successful commit the plain file does not show yet, or a tidy asked for.
    bool untidied_ = false;
    bool tidyAsap_ = false;
    std::uint64_t tidiesAsked_ = 0;
    std::uint64_t tidiesDone_ = 0;
    bool lastTidyOk_ = true;
    Clock::time_point lastCommitAt_{};
    Clock::time_point untidiedSince_{};
    bool stopping_ = false;
    std::vector<LogLine> messages_;
    SaveStats stats_;

    std::atomic<bool> allCommitted_{true};
    std::atomic<bool> lastCommitFailed_{false};
    std::atomic<bool> hasMessages_{false};

    std::thread thread_;  ///< last: starts once everything above exists
};

}  // namespace tl

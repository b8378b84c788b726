// The preference store's writer thread: applies handed-over changes to its own table and commits it, tidying when idle.
#include "platform/prefs/save_writer.hpp"

#include <pthread.h>

#include <algorithm>

namespace tl {

#if TIMBERLINE_SINGLE_THREAD
// A platform without threads (the browser's main thread) commits each batch as it is handed
// over, inside the end-of-frame flush; nothing is ever left to wait for.
SaveWriter::SaveWriter(std::unique_ptr<SaveFile> file, std::string fileName, SaveTiming timing)
    : file_(std::move(file)), fileName_(std::move(fileName)), timing_(timing) {}

// Nothing can be queued here, because handOver() commits each batch before it returns.
SaveWriter::~SaveWriter() = default;

// Needs a unique_lock, since commitQueued() releases the mutex around the write and takes it
// again.
void SaveWriter::handOver(SaveBatch batch) {
    std::unique_lock lock(mutex_);
    queue_.push_back(std::move(batch));
    ++handedOver_;
    allCommitted_.store(false, std::memory_order_release);
    commitQueued(lock);
}
#else
SaveWriter::SaveWriter(std::unique_ptr<SaveFile> file, std::string fileName, SaveTiming timing)
    : file_(std::move(file)), fileName_(std::move(fileName)), timing_(timing), thread_([this] { run(); }) {}

// The flag is set under the mutex, so the writer cannot miss it between its last check and its
// wait. The join lasts until run() has emptied the queue.
SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveWriter::handOver(SaveBatch batch) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(batch));
    ++handedOver_;
    // Cleared under the lock that commitQueued() holds when it recomputes the flag, so a commit
    // ending now cannot cover this batch with an older true.
    allCommitted_.store(false, std::memory_order_release);
}
#endif

bool SaveWriter::waitForCommits() {
    std::unique_lock lock(mutex_);
    // Whoever waits may as well pay for the wake-up.
    if (!queue_.empty()) wake_.notify_one();
    // Compares counts rather than looking at the queue, which is already empty while its batches
    // are still being written.
    settled_.wait(lock, [this] { return committed_ == handedOver_; });
    return lastCommitOk_;
}

void SaveWriter::requestTidy() {
    {
        std::lock_guard lock(mutex_);
        untidied_ = true;
        tidyAsap_ = true;
    }
    wake_.notify_one();
}

bool SaveWriter::tidyNow() {
    std::unique_lock lock(mutex_);
    untidied_ = true;
    tidyAsap_ = true;
    // The ticket tells this request from earlier ones: a tidy already running carries a lower
    // number, so its end does not release this caller.
    const std::uint64_t ticket = ++tidiesAsked_;
#if TIMBERLINE_SINGLE_THREAD
    // No thread would do the work, so it runs here and raises tidiesDone_ to the ticket; the wait
    // below then returns at once.
    tidy(lock);
#endif
    wake_.notify_one();
    settled_.wait(lock, [&] { return tidiesDone_ >= ticket; });
    return lastTidyOk_;
}

std::vector<LogLine> SaveWriter::takeMessages() {
    std::lock_guard lock(mutex_);
    hasMessages_.store(false, std::memory_order_release);
    return std::exchange(messages_, {});
}

SaveStats SaveWriter::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void SaveWriter::run() {
#if !TIMBERLINE_SINGLE_THREAD
    ::pthread_setname_np(::pthread_self(), "tl-saves");
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        const Clock::time_point now = Clock::now();
        // Commits go first; a steady stream of them still lets a tidy through now and then.
        const bool overdue = untidied_ && now >= untidiedSince_ + timing_.tidyAtLeastEvery;
        if (!queue_.empty() && !overdue) {
            commitQueued(lock);
        } else if (tidyDue(now)) {
            tidy(lock);
        } else if (!queue_.empty()) {
            // Reached only when a tidy is overdue but the writer is stopping: tidyDue() then says
            // no, and the batches must still be committed.
            commitQueued(lock);
        } else if (stopping_) {
            break;
        } else {
            const Clock::time_point pickUp = now + timing_.pickUpEvery;
            // A hand-over sends no notification, so the timeout is what finds it. An early or
            // spurious wake does no harm, as the loop checks everything again.
            wake_.wait_until(lock, untidied_ ? std::min(pickUp, nextTidyAt()) : pickUp);
        }
    }
}

void SaveWriter::commitQueued(std::unique_lock<std::mutex>& lock) {
    taken_.swap(queue_);
    // Read under the same lock as the swap, so it counts exactly the batches taken. With 3 taken
    // and a fourth arriving during the write, committed_ becomes 3 against 4 and waiters keep
    // waiting.
    const std::uint64_t through = handedOver_;
    // Encoding and writing run unlocked, so handOver() never waits for storage.
    lock.unlock();

    const Clock::time_point started = Clock::now();
    for (SaveBatch& batch : taken_) {
        if (batch.wholeTable) {
            table_.assign(batch.table);
        } else {
            for (const auto& [key, value] : batch.changes) table_.set(key, value);
        }
    }
    taken_.clear();
    table_.encodeInto(text_);
    // Never write what the next start would refuse to read.
    const IoStatus status =
        text_.size() > kMaxSaveBytes
            ? IoStatus::refused("save " + fileName_,
                                "the preferences have grown to " + std::to_string(text_.size()) + " bytes, more than the " +
                                    std::to_string(kMaxSaveBytes / (1024 * 1024)) + " MB a save may hold",
                                EFBIG)
            : file_->replace(text_);
    const Clock::time_point finished = Clock::now();

    lock.lock();
    // Advances after a failure too; otherwise waitForCommits() would block until a later batch.
    committed_ = through;
    lastCommitOk_ = status.ok();
    const double seconds = std::chrono::duration<double>(finished - started).count();
    ++stats_.commits;
    stats_.lastCommitSeconds = seconds;
    stats_.commitSeconds += seconds;
    if (status.ok()) {
        lastCommitError_.clear();
        lastCommitAt_ = finished;
        // Must come before untidied_ is set: only the first commit since a tidy starts the
        // tidyAtLeastEvery clock, and later ones leave it alone.
        if (!untidied_) untidiedSince_ = finished;
        untidied_ = true;
    } else {
        ++stats_.failedCommits;
        // A repeated reason is logged once; a success clears it, so the same failure is reported
        // again afterwards.
        if (const std::string reason = status.message(); reason != lastCommitError_) {
            queueMessage(LogLevel::error, "could not save preferences file " + fileName_ + " (" + reason +
                                              "); the values stay in memory and the save is retried at the next change");
            lastCommitError_ = reason;
        }
    }
    lastCommitFailed_.store(!status.ok(), std::memory_order_release);
    allCommitted_.store(committed_ == handedOver_ && status.ok(), std::memory_order_release);
    settled_.notify_all();
}

void SaveWriter::tidy(std::unique_lock<std::mutex>& lock) {
    // One tidy answers every request made before this point: with tickets 1 and 2 waiting, both
    // are released together.
    const std::uint64_t ticket = tidiesAsked_;
    // Both flags are cleared before unlocking, so a request arriving during the tidy sets them
    // again and gets its own run.
    untidied_ = false;
    tidyAsap_ = false;
    lock.unlock();
    const IoStatus status = file_->tidy();
    lock.lock();
    ++stats_.tidies;
    tidiesDone_ = ticket;
    lastTidyOk_ = status.ok();
    if (status.ok()) {
        lastTidyError_.clear();
    } else if (const std::string reason = status.message(); reason != lastTidyError_) {
        // The commit itself is safe; only the copy a person reads lags behind.
        queueMessage(LogLevel::warning, "could not bring preferences file " + fileName_ + " up to date (" + reason +
                                            "); the last save is safe beside it and the file is rewritten later");
        lastTidyError_ = reason;
    }
    settled_.notify_all();
}

bool SaveWriter::tidyDue(Clock::time_point now) const {
    // Comes before the stopping check, so a caller blocked in tidyNow() is still answered.
    if (tidiesAsked_ > tidiesDone_) return true;
    // Stopping commits what was handed over and no more.
    if (stopping_) return false;
    return tidyAsap_ || (untidied_ && now >= nextTidyAt());
}

SaveWriter::Clock::time_point SaveWriter::nextTidyAt() const {
    // With the default timing, commits from 0 s to 2 s give min(3, 10), a tidy at 3 s; if they go
    // on to 9.5 s, min(10.5, 10) gives 10 s.
    return std::min(lastCommitAt_ + timing_.tidyWhenIdleFor, untidiedSince_ + timing_.tidyAtLeastEvery);
}

// Call with mutex_ held; messages_ and its flag change together.
void SaveWriter::queueMessage(LogLevel level, std::string text) {
    messages_.push_back({level, std::move(text)});
    hasMessages_.store(true, std::memory_order_release);
}

}  // namespace tl

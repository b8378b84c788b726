// A timing wheel: waiting work kept in buckets of a fixed span of due time, for the scheduler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {

/// One waiting item: due time, queueing sequence (which breaks ties), scheduler slot and the
/// slot's generation when it was queued (a stopped item is told apart by it later).
struct WheelItem {
    double due;
    uint64_t sequence;
    uint32_t slot;
    uint32_t generation;
};

/// Earlier due time first, then the earlier queued.
template <class A, class B>
bool dueBefore(const A& a, const B& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
}

/// Buckets of 1/`rate` s of due time, `size` of them from the current bucket on; beyond that
/// horizon, or before the current bucket, add() refuses an item. Adding costs O(1); a take
/// visits only the buckets up to its limit and sorts each once, as it falls due, so items come
/// out in (due, sequence) order. Items are never looked at on the way: the caller skips stopped ones.
class TimingWheel {
public:
    /// `rate` a power of two, so that bucket bounds are exact in binary; `size` a power of two
    /// of at least 64.
    TimingWheel(double rate, int64_t size) : rate_(rate), size_(size), mask_(size - 1) {}

    /// False when `item.due` is outside the wheel's horizon.
    bool add(const WheelItem& item);
    /// Items added and not yet taken, stopped ones included.
    size_t count() const { return count_; }

    /// A take of what is due by `limit`: begin, then head/pop while head is not null, then end.
    void beginTake(double limit);
    /// The earliest item due by the limit, or null.
    const WheelItem* head();
    void pop() { ++scanPos_; }
    /// Keeps what is not due yet and moves the wheel on to the bucket holding the limit.
    void endTake();

    void clear();

private:
    struct Bucket {
        std::vector<WheelItem> items;
        /// False once an item came in earlier than the one before it.
        bool sorted = true;
    };
    struct Incoming {
        WheelItem item;
        uint32_t bucket;
    };
    /// Puts the items added since the last take into their buckets, in the order they came.
    void fileIncoming();
    /// Where bucket `absolute` lives in buckets_; never negative, as nothing is below the cursor.
    size_t place(int64_t absolute) const { return static_cast<size_t>(absolute & mask_); }
    Bucket& bucket(int64_t absolute) { return buckets_[place(absolute)]; }
    /// The first bucket from `from` on that holds items; past `last` when none up to it does.
    int64_t nextOccupied(int64_t from, int64_t last) const;
    void setOccupied(size_t index, bool occupied);

    double rate_;
    int64_t size_;
    int64_t mask_;
    /// size_ buckets, made on first use; bucket b (absolute) lives at b % size_.
    std::vector<Bucket> buckets_;
    /// One bit a bucket, set while it holds items, so a take skips empty stretches a word at a time.
    std::vector<uint64_t> occupied_;
    /// Gathered as work is queued, so a resuming routine never waits on a bucket's memory.
    std::vector<Incoming> incoming_;
    /// Absolute index of the earliest bucket that may hold work; every one before it is empty.
    int64_t cursor_ = 0;
    size_t count_ = 0;
    // The take in progress: its limit, the bucket and item it has got to, and the last bucket.
    double limit_ = 0.0;
    double scaledLimit_ = 0.0;
    int64_t scanBucket_ = 0;
    int64_t scanLast_ = -1;
    size_t scanPos_ = 0;
};

}  // namespace tl

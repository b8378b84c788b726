// The timing wheel: adding files an item for later; a take sorts each bucket it reaches.
#include "platform/scene/timing_wheel.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tl {

bool TimingWheel::add(const WheelItem& item) {
    const double scaled = item.due * rate_;
    if (!(scaled >= static_cast<double>(cursor_) && scaled < static_cast<double>(cursor_ + size_))) return false;
    // Not below the cursor, so never negative: the cast rounds down.
    incoming_.push_back({item, static_cast<uint32_t>(place(static_cast<int64_t>(scaled)))});
    ++count_;
    return true;
}

void TimingWheel::fileIncoming() {
    if (incoming_.empty()) return;
    if (buckets_.empty()) {
        buckets_.resize(static_cast<size_t>(size_));
        occupied_.assign(static_cast<size_t>(size_ / 64), 0);
    }
    constexpr size_t kAhead = 8;
    const size_t total = incoming_.size();
    for (size_t i = 0; i < total; ++i) {
        // Each item touches its bucket and the bucket's last item: ask for both early, so the
        // loads of many buckets overlap.
        if (i + 2 * kAhead < total) __builtin_prefetch(&buckets_[incoming_[i + 2 * kAhead].bucket]);
        if (i + kAhead < total) {
            const std::vector<WheelItem>& ahead = buckets_[incoming_[i + kAhead].bucket].items;
            if (!ahead.empty()) __builtin_prefetch(&ahead.back());
        }
        const Incoming& in = incoming_[i];
        Bucket& into = buckets_[in.bucket];
        if (!into.items.empty() && dueBefore(in.item, into.items.back())) into.sorted = false;
        into.items.push_back(in.item);
        setOccupied(in.bucket, true);
    }
    incoming_.clear();
}

void TimingWheel::beginTake(double limit) {
    fileIncoming();
    limit_ = limit;
    scaledLimit_ = limit * rate_;
    scanBucket_ = cursor_;
    scanLast_ = cursor_ - 1;
    scanPos_ = 0;
    // The buckets up to the one holding the limit; all before that one are due whole.
    if (count_ > 0 && scaledLimit_ >= static_cast<double>(cursor_)) {
        const auto end = static_cast<double>(cursor_ + size_ - 1);
        scanLast_ = scaledLimit_ >= end ? static_cast<int64_t>(end) : static_cast<int64_t>(std::floor(scaledLimit_));
    }
}

int64_t TimingWheel::nextOccupied(int64_t from, int64_t last) const {
    while (from <= last) {
        // size_ is a power of two of 64 or more, so a word never spans the wheel's wrap.
        const size_t index = place(from);
        const uint64_t bits = occupied_[index / 64] >> (index % 64);
        if (bits) return from + std::countr_zero(bits);
        from += static_cast<int64_t>(64 - index % 64);
    }
    return last + 1;
}

void TimingWheel::setOccupied(size_t index, bool occupied) {
    const uint64_t bit = uint64_t{1} << (index % 64);
    if (occupied) {
        occupied_[index / 64] |= bit;
    } else {
        occupied_[index / 64] &= ~bit;
    }
}

const WheelItem* TimingWheel::head() {
    while (scanBucket_ <= scanLast_) {
        if (scanPos_ == 0) {
            scanBucket_ = nextOccupied(scanBucket_, scanLast_);
            if (scanBucket_ > scanLast_) break;
        }
        Bucket& at = bucket(scanBucket_);
        if (scanPos_ == 0 && !at.sorted) {
            std::sort(at.items.begin(), at.items.end(), [](const WheelItem& a, const WheelItem& b) { return dueBefore(a, b); });
        }
        at.sorted = true;
        if (scanPos_ < at.items.size()) {
            // Later buckets hold later work, so nothing past a waiting item is due either.
            return at.items[scanPos_].due <= limit_ ? &at.items[scanPos_] : nullptr;
        }
        count_ -= at.items.size();
        at.items.clear();
        setOccupied(place(scanBucket_), false);
        scanPos_ = 0;
        ++scanBucket_;
    }
    return nullptr;
}

void TimingWheel::endTake() {
    // The bucket the take stopped in keeps what is not due yet.
    if (scanBucket_ <= scanLast_ && scanPos_ > 0) {
        std::vector<WheelItem>& items = bucket(scanBucket_).items;
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(scanPos_));
        count_ -= scanPos_;
    }
    scanPos_ = 0;
    scanLast_ = scanBucket_ - 1;
    // Every bucket before the one holding the limit is empty now.
    if (scaledLimit_ >= static_cast<double>(cursor_) && scaledLimit_ < 0x1p62) {
        cursor_ = static_cast<int64_t>(std::floor(scaledLimit_));
    }
}

void TimingWheel::clear() {
    for (Bucket& b : buckets_) {
        b.items.clear();
        b.sorted = true;
    }
    std::fill(occupied_.begin(), occupied_.end(), 0);
    incoming_.clear();
    count_ = 0;
}

}  // namespace tl

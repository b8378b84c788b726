// Due work is taken in (due time, start order), which keeps runs deterministic.
#include "platform/scene/scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/component.hpp"

namespace tl {

namespace {

// Due times are sums of float delays on a double clock; a hair early still counts as due.
constexpr double kDueTolerance = 1e-9;
// Four children a node: half the depth of a binary heap, and the children share cache lines.
constexpr uint32_t kArity = 4;
// Wakes between asking for a routine's frame and resuming it.
constexpr size_t kLookAhead = 8;

template <class A, class B>
bool earlier(const A& a, const B& b) {
    return dueBefore(a, b);
}

}  // namespace

// Keeps waiting coroutines and timed callbacks in reusable slots, with a queue ordered by due time
// and a list of ids per owner beside them. Starting or rescheduling work gives its entry a new
// sequence number and puts an id and sequence pair in the queue. Stopping work leaves that pair
// behind, and runDue drops pairs whose entry is gone or has another sequence. The scheduler owns
// each coroutine frame it stores and destroys it on finish, stop or clear.
Scheduler::~Scheduler() { clear(); }

uint32_t Scheduler::allocate(const Component* owner) {
    uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
        actions_.emplace_back();
        queuePos_.push_back(kNone);
    }
    Entry& entry = entries_[slot];
    entry.live = true;
    entry.owner = owner;
    entry.ownerNext = kNone;
    auto [it, first] = owners_.try_emplace(owner, OwnerList{slot, slot});
    if (first) {
        entry.ownerPrev = kNone;
    } else {
        entry.ownerPrev = it->second.tail;
        entries_[it->second.tail].ownerNext = slot;
        it->second.tail = slot;
    }
    ++live_;
    return slot;
}

void Scheduler::retire(uint32_t slot) {
    Entry& entry = entries_[slot];
    entry.live = false;
    --live_;
    if (entry.ownerPrev != kNone) entries_[entry.ownerPrev].ownerNext = entry.ownerNext;
    if (entry.ownerNext != kNone) entries_[entry.ownerNext].ownerPrev = entry.ownerPrev;
    if (entry.ownerPrev == kNone || entry.ownerNext == kNone) {
        auto it = owners_.find(entry.owner);
        if (entry.ownerPrev == kNone && entry.ownerNext == kNone) {
            owners_.erase(it);
        } else if (entry.ownerPrev == kNone) {
            it->second.head = entry.ownerNext;
        } else {
            it->second.tail = entry.ownerPrev;
        }
    }
    entry.ownerPrev = kNone;
    entry.ownerNext = kNone;
    if (queuePos_[slot] != kNone) unqueue(slot);
}

void Scheduler::release(uint32_t slot) {
    Entry& entry = entries_[slot];
    Routine::Coroutine coroutine = std::exchange(entry.coroutine, {});
    std::function<void()> action;
    if (!coroutine) {
        action = std::exchange(actions_[slot].action, nullptr);
        actions_[slot].period = 0.0f;
    }
    entry.owner = nullptr;
    ++entry.generation;
    free_.push_back(slot);
    // Last: a routine's locals or an action's captures may start or stop work as they go.
    if (coroutine) coroutine.destroy();
}

void Scheduler::destroyEntry(uint32_t slot) {
    if (!entries_[slot].live) return;
    retire(slot);
    // A body stopping itself is still running: it is freed once it returns to runDue.
    if (slot != active_) release(slot);
}

RoutineId Scheduler::start(Component* owner, Routine routine, double now) {
    Routine::Coroutine coroutine = routine.release();
    if (!coroutine) return {};
    coroutine.resume();
    if (coroutine.done()) {
        coroutine.destroy();
        return {};
    }
    // Queued after its first run, so work that run started comes first at the same due time.
    const uint32_t slot = allocate(owner);
    entries_[slot].coroutine = coroutine;
    enqueue(slot, now, coroutine.promise().requestedDelay);
    return RoutineId{(static_cast<uint64_t>(entries_[slot].generation) << 32) | (static_cast<uint64_t>(slot) + 1)};
}

void Scheduler::invoke(Component* owner, std::function<void()> action, double now, float delay, float period) {
    const uint32_t slot = allocate(owner);
    actions_[slot].action = std::move(action);
    actions_[slot].period = std::max(0.0f, period);
    enqueue(slot, now, delay);
}

void Scheduler::stop(RoutineId id) {
    if (!id) return;
    const uint64_t slot = (id.value & 0xffffffffu) - 1;
    const auto generation = static_cast<uint32_t>(id.value >> 32);
    if (slot < entries_.size() && entries_[slot].generation == generation) destroyEntry(static_cast<uint32_t>(slot));
}

template <class Match>
void Scheduler::destroyOwned(const Component* owner, Match match) {
    const auto it = owners_.find(owner);
    if (it == owners_.end()) return;
    // Picked first: destroying a routine runs its destructors, which may start or stop other work.
    struct Picked {
        uint32_t slot;
        uint32_t generation;
    };
    std::vector<Picked> picked;
    for (uint32_t slot = it->second.head; slot != kNone; slot = entries_[slot].ownerNext) {
        if (match(entries_[slot])) picked.push_back({slot, entries_[slot].generation});
    }
    for (const Picked& p : picked) {
        if (entries_[p.slot].generation == p.generation) destroyEntry(p.slot);
    }
}

void Scheduler::stopRoutines(const Component* owner) {
    destroyOwned(owner, [](const Entry& e) { return static_cast<bool>(e.coroutine); });
}

void Scheduler::cancelInvocations(const Component* owner) {
    destroyOwned(owner, [](const Entry& e) { return !e.coroutine; });
}

void Scheduler::forget(const Component* owner) {
    destroyOwned(owner, [](const Entry&) { return true; });
}

bool Scheduler::hasWork(const Component* owner) const { return owners_.contains(owner); }

void Scheduler::runDue(double now) {
    if (running_) return;
    running_ = true;
    // Take what is due now; anything queued from here on waits for a later call.
    takeDue(now + kDueTolerance);
    for (size_t i = 0; i < taken_.size(); ++i) {
        // Routines wake in no memory order: ask for the entries some wakes ahead, then the
        // routine frames and components of nearer ones, then the components' objects, so
        // their loads overlap instead of queueing up.
        if (i + 3 * kLookAhead < taken_.size()) __builtin_prefetch(&entries_[taken_[i + 3 * kLookAhead].slot]);
        if (i + 2 * kLookAhead < taken_.size()) {
            const Entry& ahead = entries_[taken_[i + 2 * kLookAhead].slot];
            if (ahead.coroutine) __builtin_prefetch(ahead.coroutine.address());
            if (ahead.owner) __builtin_prefetch(ahead.owner);
        }
        if (i + kLookAhead < taken_.size()) {
            // A live entry's owner lives: forget() takes its work when it goes.
            const Entry& ahead = entries_[taken_[i + kLookAhead].slot];
            if (ahead.live && ahead.owner) __builtin_prefetch(&ahead.owner->object());
        }
        const Taken taken = taken_[i];
        const Entry& entry = entries_[taken.slot];
        // Stopped by work that ran before it in this call, its slot maybe reused since.
        if (entry.generation != taken.generation || !entry.live) continue;
        if (entry.coroutine) {
            runRoutine(taken.slot, now);
        } else {
            runInvocation(taken);
        }
    }
    taken_.clear();
    running_ = false;
}

void Scheduler::takeDue(double limit) {
    taken_.clear();
    near_.beginTake(limit);
    far_.beginTake(limit);
    for (;;) {
        while (soonHead_ < soon_.size() && !current(soon_[soonHead_], kInSoon)) ++soonHead_;
        const Soon* soon = soonHead_ < soon_.size() && soon_[soonHead_].due <= limit ? &soon_[soonHead_] : nullptr;
        const Queued* queued = !queue_.empty() && queue_.front().due <= limit ? &queue_.front() : nullptr;
        // The earliest of the four; the wheels' stopped items are taken too, unread: runDue
        // skips them by their generation, and their queuePos_ keeps kInWheel, which asks
        // nothing of whoever stops them next.
        const WheelItem* nearHead = near_.head();
        const WheelItem* farHead = far_.head();
        const WheelItem* wheeled = nearHead;
        if (farHead && (!wheeled || dueBefore(*farHead, *wheeled))) wheeled = farHead;
        if (soon && wheeled && dueBefore(*wheeled, *soon)) soon = nullptr;
        if (soon && queued && dueBefore(*queued, *soon)) soon = nullptr;
        if (wheeled && queued && dueBefore(*queued, *wheeled)) wheeled = nullptr;
        if (soon) {
            ++soonHead_;
            queuePos_[soon->slot] = kNone;
            taken_.push_back({soon->due, soon->slot, soon->generation});
        } else if (wheeled) {
            taken_.push_back({wheeled->due, wheeled->slot, wheeled->generation});
            if (wheeled == nearHead) {
                near_.pop();
            } else {
                far_.pop();
            }
        } else if (queued) {
            const Queued top = *queued;
            popFront();
            taken_.push_back({top.due, top.slot, entries_[top.slot].generation});
        } else {
            break;
        }
    }
    near_.endTake();
    far_.endTake();
    if (soonHead_ == soon_.size()) {
        soon_.clear();
        soonHead_ = 0;
    } else if (soonHead_ > soon_.size() / 2) {
        soon_.erase(soon_.begin(), soon_.begin() + static_cast<std::ptrdiff_t>(soonHead_));
        soonHead_ = 0;
    }
}

bool Scheduler::current(const Soon& item, uint32_t where) const {
    const Entry& entry = entries_[item.slot];
    return entry.live && entry.generation == item.generation && queuePos_[item.slot] == where;
}

void Scheduler::runRoutine(uint32_t slot, double now) {
    Routine::Coroutine coroutine = entries_[slot].coroutine;
    active_ = slot;
    coroutine.resume();
    active_ = kNone;
    if (!entries_[slot].live) {
        release(slot);
    } else if (coroutine.done()) {
        retire(slot);
        release(slot);
    } else {
        enqueue(slot, now, coroutine.promise().requestedDelay);
    }
}

void Scheduler::runInvocation(const Taken& taken) {
    const float period = actions_[taken.slot].period;
    if (period <= 0.0f) {
        std::function<void()> action = std::exchange(actions_[taken.slot].action, nullptr);
        retire(taken.slot);
        release(taken.slot);
        if (action) action();
        return;
    }
    // Requeued before the call, so the next due time stays one period on even if it is already past.
    enqueue(taken.slot, taken.due, period);
    // Held outside actions_ during the call, which may add work and move the entries.
    std::function<void()> action = std::exchange(actions_[taken.slot].action, nullptr);
    active_ = taken.slot;
    if (action) action();
    active_ = kNone;
    if (entries_[taken.slot].live) {
        actions_[taken.slot].action = std::move(action);
    } else {
        release(taken.slot);
    }
}

void Scheduler::clear() {
    for (size_t slot = 0; slot < entries_.size(); ++slot) destroyEntry(static_cast<uint32_t>(slot));
    // Only stopped items are left in the lane and the wheel; a destructor may have queued new work.
    if (live_ == 0) {
        soon_.clear();
        soonHead_ = 0;
        near_.clear();
        far_.clear();
    }
}

void Scheduler::enqueue(uint32_t slot, double from, float delay) {
    const double due = from + std::max(0.0f, delay);
    const uint64_t sequence = nextSequence_++;
    // Zero waits arrive in due order as long as time runs forward, so they skip the heap.
    if (!(delay > 0.0f) && (soonHead_ == soon_.size() || due >= soon_.back().due)) {
        soon_.push_back({due, sequence, slot, entries_[slot].generation});
        queuePos_[slot] = kInSoon;
        return;
    }
    if (toWheel(slot, due, sequence)) return;
    queue_.push_back({due, sequence, slot});
    place(static_cast<uint32_t>(queue_.size() - 1), queue_.back());
    siftUp(static_cast<uint32_t>(queue_.size() - 1));
}

bool Scheduler::toWheel(uint32_t slot, double due, uint64_t sequence) {
    const WheelItem item{due, sequence, slot, entries_[slot].generation};
    if (!near_.add(item) && !far_.add(item)) return false;
    queuePos_[slot] = kInWheel;
    return true;
}

void Scheduler::unqueue(uint32_t slot) {
    const uint32_t pos = queuePos_[slot];
    queuePos_[slot] = kNone;
    // Left in the lane or the wheel: the slot's generation moves on when it is freed, and both skip it then.
    if (pos == kInSoon || pos == kInWheel) return;
    const Queued last = queue_.back();
    queue_.pop_back();
    if (pos == queue_.size()) return;
    place(pos, last);
    if (pos > 0 && earlier(last, queue_[(pos - 1) / kArity])) {
        siftUp(pos);
    } else {
        siftDown(pos);
    }
}

void Scheduler::popFront() {
    queuePos_[queue_.front().slot] = kNone;
    const Queued last = queue_.back();
    queue_.pop_back();
    if (queue_.empty()) return;
    // The last item is late by nature: walk the hole down along the earliest children to a
    // leaf, then lift the item from there, which saves comparing it on every level.
    const auto count = static_cast<uint32_t>(queue_.size());
    uint32_t hole = 0;
    for (;;) {
        const uint32_t first = kArity * hole + 1;
        if (first >= count) break;
        const uint32_t end = std::min(first + kArity, count);
        uint32_t best = first;
        for (uint32_t child = first + 1; child < end; ++child) {
            if (earlier(queue_[child], queue_[best])) best = child;
        }
        place(hole, queue_[best]);
        hole = best;
    }
    place(hole, last);
    siftUp(hole);
}

void Scheduler::place(uint32_t pos, const Queued& item) {
    queue_[pos] = item;
    queuePos_[item.slot] = pos;
}

void Scheduler::siftUp(uint32_t pos) {
    const Queued item = queue_[pos];
    while (pos > 0) {
        const uint32_t parent = (pos - 1) / kArity;
        if (!earlier(item, queue_[parent])) break;
        place(pos, queue_[parent]);
        pos = parent;
    }
    place(pos, item);
}

void Scheduler::siftDown(uint32_t pos) {
    const Queued item = queue_[pos];
    const auto count = static_cast<uint32_t>(queue_.size());
    for (;;) {
        const uint32_t first = kArity * pos + 1;
        if (first >= count) break;
        const uint32_t end = std::min(first + kArity, count);
        uint32_t best = first;
        for (uint32_t child = first + 1; child < end; ++child) {
            if (earlier(queue_[child], queue_[best])) best = child;
        }
        if (!earlier(queue_[best], item)) break;
        place(pos, queue_[best]);
        pos = best;
    }
    place(pos, item);
}

}  // namespace tl

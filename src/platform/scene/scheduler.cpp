// Due work is taken in (due time, start order), which keeps runs deterministic.
#include "platform/scene/scheduler.hpp"

#include <algorithm>

namespace tl {

// Keeps waiting coroutines and timed callbacks in reusable slots, with a queue ordered by due time
// and a list of ids per owner beside them. Starting or rescheduling work gives its entry a new
// sequence number and puts an id and sequence pair in the queue. Stopping work leaves that pair
// behind, and runDue drops pairs whose entry is gone or has another sequence. The scheduler owns
// each coroutine frame it stores and destroys it on finish, stop or clear.
Scheduler::~Scheduler() { clear(); }

namespace {
constexpr uint64_t kSlotBits = 0xffffffffu;
}  // namespace

const Scheduler::Entry* Scheduler::find(uint64_t id) const {
    // Id 0 would wrap to a huge slot here; a reused slot is caught by comparing the whole id,
    // generation included.
    const uint64_t slot = (id & kSlotBits) - 1;
    if (id == 0 || slot >= slots_.size()) return nullptr;
    const Entry& e = slots_[slot];
    return e.id == id ? &e : nullptr;
}

uint64_t Scheduler::allocateId() {
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // The first id is generation 1 in slot 0: (1 << 32) | 1 = 4294967297. The + 1 keeps the low
    // half from being 0.
    return (static_cast<uint64_t>(nextGeneration_++) << 32) | (static_cast<uint64_t>(slot) + 1);
}

std::vector<uint64_t> Scheduler::idsOf(const Component* owner) const {
    auto it = byOwner_.find(owner);
    return it == byOwner_.end() ? std::vector<uint64_t>{} : it->second;
}

void Scheduler::add(Entry entry) {
    std::vector<uint64_t>& ids = byOwner_[entry.owner];
    entry.ownerSlot = ids.size();
    ids.push_back(entry.id);
    queue(entry);
    slots_[(entry.id & kSlotBits) - 1] = std::move(entry);
}

void Scheduler::erase(Entry& entry) {
    auto owned = byOwner_.find(entry.owner);
    if (owned != byOwner_.end()) {
        std::vector<uint64_t>& ids = owned->second;
        // The last id fills the gap: removing 7 from [5, 7, 9] gives [5, 9], and 9 takes over
        // ownerSlot 1.
        const uint64_t moved = ids.back();
        ids[entry.ownerSlot] = moved;
        if (Entry* other = find(moved)) other->ownerSlot = entry.ownerSlot;
        ids.pop_back();
        if (ids.empty()) byOwner_.erase(owned);
    }
    const auto slot = static_cast<uint32_t>((entry.id & kSlotBits) - 1);
    entry = Entry{};
    freeSlots_.push_back(slot);
}

void Scheduler::destroyEntry(Entry& entry) {
    if (entry.id == resumingId_) {
        // A routine stopping itself: its frame is still running, so free it once it suspends.
        entry.cancelled = true;
        return;
    }
    if (entry.coroutine) entry.coroutine.destroy();
    erase(entry);
}

void Scheduler::scheduleAfterResume(Entry& entry, double now) {
    if (entry.coroutine.done()) {
        destroyEntry(entry);
        return;
    }
    entry.due = now + std::max(0.0f, entry.coroutine.promise().requestedDelay);
    entry.sequence = nextSequence_++;
    queue(entry);
}

RoutineId Scheduler::start(Component* owner, Routine routine, double now) {
    Routine::Coroutine coroutine = routine.release();
    if (!coroutine) return {};
    // The first stretch runs here in the caller, before an id exists; a routine that finishes
    // without waiting gets no entry and returns an empty id.
    coroutine.resume();
    if (coroutine.done()) {
        coroutine.destroy();
        return {};
    }
    Entry entry;
    entry.id = allocateId();
    entry.owner = owner;
    entry.coroutine = coroutine;
    entry.due = now + std::max(0.0f, coroutine.promise().requestedDelay);
    entry.sequence = nextSequence_++;
    const RoutineId id{entry.id};
    add(std::move(entry));
    return id;
}

void Scheduler::invoke(Component* owner, std::function<void()> action, double now, float delay, float period) {
    Entry entry;
    entry.id = allocateId();
    entry.sequence = nextSequence_++;
    entry.owner = owner;
    entry.action = std::move(action);
    entry.due = now + std::max(0.0f, delay);
    entry.period = std::max(0.0f, period);
    add(std::move(entry));
}

void Scheduler::stop(RoutineId id) {
    if (Entry* e = find(id.value)) destroyEntry(*e);
}

void Scheduler::stopRoutines(const Component* owner) {
    for (uint64_t id : idsOf(owner)) {
        if (Entry* e = find(id); e && e->coroutine) destroyEntry(*e);
    }
}

void Scheduler::cancelInvocations(const Component* owner) {
    for (uint64_t id : idsOf(owner)) {
        if (Entry* e = find(id); e && !e->coroutine) destroyEntry(*e);
    }
}

void Scheduler::forget(const Component* owner) {
    for (uint64_t id : idsOf(owner)) {
        if (Entry* e = find(id)) destroyEntry(*e);
    }
}

size_t Scheduler::size() const {
    return static_cast<size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Entry& e) { return e.id != 0 && !e.cancelled; }));
}

bool Scheduler::hasWork(const Component* owner) const {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) return false;
    return std::any_of(owned->second.begin(), owned->second.end(), [&](uint64_t id) {
        const Entry* e = find(id);
        return e && !e->cancelled;
    });
}

void Scheduler::runDue(double now) {
    // A routine or action that calls runDue gets an immediate return instead of a nested pass.
    if (running_) return;
    running_ = true;
    // Take what is due now, in order; work added or rescheduled while running waits for a later call.
    std::vector<Pending> due;
    // The 1e-9 lets through work whose due time lies just past now from rounding.
    while (!queue_.empty() && queue_.begin()->first <= now + 1e-9) {
        for (const Pending& next : queue_.begin()->second) {
            const Entry* e = find(next.id);
            if (e && !e->cancelled && e->sequence == next.sequence) due.push_back(next);
        }
        queue_.erase(queue_.begin());
    }
    for (const Pending& d : due) {
        Entry* e = find(d.id);
        // Work run earlier in this pass may have stopped this one.
        if (!e || e->cancelled || e->sequence != d.sequence) continue;
        if (e->coroutine) {
            Routine::Coroutine coroutine = e->coroutine;
            resumingId_ = d.id;
            coroutine.resume();
            resumingId_ = 0;
            // The body may have started or stopped other work; look the entry up again.
            e = find(d.id);
            if (!e) continue;
            if (e->cancelled) {
                destroyEntry(*e);
            } else {
                scheduleAfterResume(*e, now);
            }
        } else {
            // Copied, then rescheduled or erased before the call, so the action can cancel itself
            // or add work that moves slots_.
            std::function<void()> action = e->action;
            if (e->period > 0.0f) {
                // Counted from the old due time, so late calls add no drift: due 1.0 with period
                // 0.5, run at 1.2, is next due at 1.5. An entry runs at most once per call, so a
                // long gap is caught up over later calls.
                e->due += e->period;
                e->sequence = nextSequence_++;
                queue(*e);
            } else {
                erase(*e);
            }
            if (action) action();
        }
    }
    running_ = false;
}

// The generation and sequence counters keep running, so a RoutineId from before the clear does not
// match new work in the same slot.
void Scheduler::clear() {
    for (Entry& e : slots_) {
        if (e.id != 0 && e.coroutine) e.coroutine.destroy();
    }
    slots_.clear();
    freeSlots_.clear();
    byOwner_.clear();
    queue_ = {};
}

}  // namespace tl

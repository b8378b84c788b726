// Due work is taken in (due time, start order), which keeps runs deterministic.
#include "platform/scene/scheduler.hpp"

#include <algorithm>

namespace tl {

Scheduler::~Scheduler() { clear(); }

void Scheduler::destroyEntry(Entry& entry) {
    if (entry.id == resumingId_) {
        // A routine stopping itself: its frame is still running, so free it once it suspends.
        entry.cancelled = true;
        return;
    }
    if (entry.coroutine) entry.coroutine.destroy();
    entry.coroutine = {};
    entry.action = nullptr;
    entry.cancelled = true;
}

void Scheduler::scheduleAfterResume(Entry& entry, double now) {
    if (entry.coroutine.done()) {
        destroyEntry(entry);
        return;
    }
    entry.due = now + std::max(0.0f, entry.coroutine.promise().requestedDelay);
    entry.sequence = nextSequence_++;
}

RoutineId Scheduler::start(Component* owner, Routine routine, double now) {
    Routine::Coroutine coroutine = routine.release();
    if (!coroutine) return {};
    Entry entry;
    entry.id = nextId_++;
    entry.owner = owner;
    entry.coroutine = coroutine;
    coroutine.resume();
    if (coroutine.done()) {
        coroutine.destroy();
        return {};
    }
    scheduleAfterResume(entry, now);
    const RoutineId id{entry.id};
    entries_.push_back(std::move(entry));
    return id;
}

void Scheduler::invoke(Component* owner, std::function<void()> action, double now, float delay, float period) {
    Entry entry;
    entry.id = nextId_++;
    entry.sequence = nextSequence_++;
    entry.owner = owner;
    entry.action = std::move(action);
    entry.due = now + std::max(0.0f, delay);
    entry.period = std::max(0.0f, period);
    entries_.push_back(std::move(entry));
}

void Scheduler::stop(RoutineId id) {
    for (Entry& e : entries_) {
        if (e.id == id.value) destroyEntry(e);
    }
}

void Scheduler::stopRoutines(const Component* owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner && e.coroutine) destroyEntry(e);
    }
}

void Scheduler::cancelInvocations(const Component* owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner && !e.coroutine) destroyEntry(e);
    }
}

void Scheduler::forget(const Component* owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner) destroyEntry(e);
    }
    if (!running_) std::erase_if(entries_, [](const Entry& e) { return e.cancelled && !e.coroutine; });
}

size_t Scheduler::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

bool Scheduler::hasWork(const Component* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == owner && !e.cancelled; });
}

void Scheduler::runDue(double now) {
    if (running_) return;
    running_ = true;
    // Take the ids of what is due now; entries may be added or cancelled while running.
    struct Due {
        double due;
        uint64_t sequence;
        uint64_t id;
    };
    std::vector<Due> due;
    for (const Entry& e : entries_) {
        if (!e.cancelled && e.due <= now + 1e-9) due.push_back({e.due, e.sequence, e.id});
    }
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (const Due& d : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == d.id; });
        if (it == entries_.end() || it->cancelled) continue;
        if (it->coroutine) {
            Routine::Coroutine coroutine = it->coroutine;
            const uint64_t id = it->id;
            resumingId_ = id;
            coroutine.resume();
            resumingId_ = 0;
            // The body may have started other work, which can move entries around.
            it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
            if (it == entries_.end()) continue;
            if (it->cancelled) {
                destroyEntry(*it);
            } else {
                scheduleAfterResume(*it, now);
            }
        } else {
            std::function<void()> action = it->action;
            if (it->period > 0.0f) {
                it->due += it->period;
                it->sequence = nextSequence_++;
            } else {
                it->cancelled = true;
                it->action = nullptr;
            }
            if (action) action();
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
    running_ = false;
}

void Scheduler::clear() {
    for (Entry& e : entries_) destroyEntry(e);
    entries_.clear();
}

}  // namespace tl

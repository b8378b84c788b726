// Runs routines and timed invocations in scaled game time, after the frame's updates.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/scene/routine.hpp"

namespace tl {

class Component;

/// Identifies one started routine, so it can be stopped early.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Runs the routine's body up to its first wait, then keeps it until it
    /// finishes or its owner stops it. `now` is the current scaled time.
    RoutineId start(Component* owner, Routine routine, double now);
    /// Calls `action` once `delay` seconds of scaled time from `now` have passed;
    /// with `period` > 0 it repeats every `period` seconds after that.
    void invoke(Component* owner, std::function<void()> action, double now, float delay, float period = 0.0f);

    void stop(RoutineId id);
    /// Stops every routine of `owner` (invocations keep running).
    void stopRoutines(const Component* owner);
    /// Cancels every invocation of `owner`.
    void cancelInvocations(const Component* owner);
    /// Forgets everything of `owner`; called when it is destroyed.
    void forget(const Component* owner);

    /// Resumes routines and runs invocations that are due at `now`, in the order
    /// they fell due. Work scheduled while running waits for a later call.
    void runDue(double now);

    bool hasWork(const Component* owner) const;
    /// Routines and invocations still waiting.
    size_t size() const;
    void clear();

private:
    struct Entry {
        uint64_t id = 0;
        uint64_t sequence = 0;
        Component* owner = nullptr;
        Routine::Coroutine coroutine;
        std::function<void()> action;
        double due = 0.0;
        float period = 0.0f;
        bool cancelled = false;
        /// Place of the id in its owner's list, so it leaves that list in constant time.
        size_t ownerSlot = 0;
    };
    /// A place in the queue; stale once its entry is gone or rescheduled (other sequence).
    struct Pending {
        uint64_t sequence = 0;
        uint64_t id = 0;
    };

    void add(Entry entry);
    /// Frees the entry's routine and forgets it; a routine stopping itself is only marked.
    void destroyEntry(Entry& entry);
    void erase(Entry& entry);
    void queue(const Entry& entry) { queue_[entry.due].push_back({entry.sequence, entry.id}); }
    void scheduleAfterResume(Entry& entry, double now);
    const Entry* find(uint64_t id) const;
    Entry* find(uint64_t id) { return const_cast<Entry*>(std::as_const(*this).find(id)); }
    /// The ids of `owner`'s work, copied, since stopping entries changes the list.
    std::vector<uint64_t> idsOf(const Component* owner) const;

    /// A new id for a free slot: slot index + 1 in the low half, a generation above it,
    /// so an id of a finished entry never finds the slot's next tenant.
    uint64_t allocateId();

    // Entries in slots by id, a queue of due times, and the ids per owner: starting,
    // finishing and stopping cost the same however much else waits.
    std::vector<Entry> slots_;
    std::vector<uint32_t> freeSlots_;
    uint32_t nextGeneration_ = 1;
    /// By due time; within one due time in start order, since sequences only grow. Waits
    /// started in one frame mostly share a few due times, so this stays small however
    /// many wait.
    std::map<double, std::vector<Pending>> queue_;
    std::unordered_map<const Component*, std::vector<uint64_t>> byOwner_;
    uint64_t nextSequence_ = 1;
    bool running_ = false;
    uint64_t resumingId_ = 0;
};

}  // namespace tl

// Runs routines and timed invocations in scaled game time, after the frame's updates.
#pragma once

#include <cstdint>
#include <functional>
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
    };
    void destroyEntry(Entry& entry);
    void scheduleAfterResume(Entry& entry, double now);

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    uint64_t nextSequence_ = 1;
    bool running_ = false;
    uint64_t resumingId_ = 0;
};

}  // namespace tl

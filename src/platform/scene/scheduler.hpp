// Runs routines and timed invocations in scaled game time, after the frame's updates.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/scene/routine.hpp"
#include "platform/scene/timing_wheel.hpp"

namespace tl {

class Component;

/// Identifies one started routine, so it can be stopped early. Zero means none; a
/// finished or stopped routine's id does not name the routine that reuses its slot.
struct RoutineId {
    /// Slot + 1 in the low 32 bits, the slot's generation in the high 32 bits.
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

/// Timed waits within a few seconds sit in two timing wheels (see TimingWheel), so queueing
/// costs O(1) and a frame looks only at the buckets it reaches, sorting each once by (due time,
/// sequence) as it falls due. Zero waits (`nextFrame()`) queue in a first-in-first-out lane at
/// O(1); longer waits, and any due before a wheel's current bucket, go to a 4-ary heap. Each
/// source yields its work in (due time, sequence) order and they are merged, so the order does
/// not depend on where an item was kept. Slots are reused through a free list and
/// each owner's work is linked through its slots, so stopping by id or by owner touches only that work.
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
    /// with `period` > 0 it repeats every `period` seconds after that, one call per runDue.
    void invoke(Component* owner, std::function<void()> action, double now, float delay, float period = 0.0f);

    void stop(RoutineId id);
    /// Stops every routine of `owner` (invocations keep running).
    void stopRoutines(const Component* owner);
    /// Cancels every invocation of `owner`.
    void cancelInvocations(const Component* owner);
    /// Forgets everything of `owner`; called when it is destroyed.
    void forget(const Component* owner);

    /// Resumes routines and runs invocations that are due at `now` (within 1e-9 s), in
    /// the order they fell due, ties in the order they were started or last rescheduled.
    /// Work scheduled or rescheduled while running waits for a later call.
    void runDue(double now);

    bool hasWork(const Component* owner) const;
    /// Routines and invocations still waiting.
    size_t size() const { return live_; }
    void clear();

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    /// queuePos_ of work waiting in the zero-wait lane.
    static constexpr uint32_t kInSoon = UINT32_MAX - 1;
    /// queuePos_ of work waiting in the wheel.
    static constexpr uint32_t kInWheel = UINT32_MAX - 2;

    /// 32 bytes: two to a cache line.
    struct Entry {
        const Component* owner = nullptr;
        Routine::Coroutine coroutine;
        /// Bumped whenever the slot is freed, so ids and due items taken earlier miss.
        uint32_t generation = 0;
        uint32_t ownerPrev = kNone;
        uint32_t ownerNext = kNone;
        /// Waiting or running; false once finished, stopped or free.
        bool live = false;
    };
    struct Invocation {
        std::function<void()> action;
        /// Seconds between calls; 0 for a single call.
        float period = 0.0f;
    };
    struct Queued {
        double due;
        uint64_t sequence;
        uint32_t slot;
    };
    /// Zero waits, in due order; one whose entry was stopped since is skipped.
    using Soon = WheelItem;
    /// First and last slot of one owner's work, oldest first.
    struct OwnerList {
        uint32_t head;
        uint32_t tail;
    };
    /// A due item taken out of the queue for the current run.
    struct Taken {
        double due;
        uint32_t slot;
        uint32_t generation;
    };

    uint32_t allocate(const Component* owner);
    /// Takes a live entry out of the owner's list and the queue.
    void retire(uint32_t slot);
    /// Destroys what a retired entry holds and frees its slot.
    void release(uint32_t slot);
    /// Stops a live entry; one whose body is running is freed once the body returns.
    void destroyEntry(uint32_t slot);
    void runRoutine(uint32_t slot, double now);
    void runInvocation(const Taken& taken);
    /// Queues `slot` due `delay` seconds (at least 0) after `from`, with a fresh sequence.
    void enqueue(uint32_t slot, double from, float delay);
    /// Moves what is due by `limit` out of the queue and the lane into taken_, in due order.
    void takeDue(double limit);
    bool current(const Soon& item, uint32_t where) const;
    /// Queues in a wheel when `due` falls inside its horizon; false when it does not.
    bool toWheel(uint32_t slot, double due, uint64_t sequence);
    void unqueue(uint32_t slot);
    void siftUp(uint32_t pos);
    void siftDown(uint32_t pos);
    void place(uint32_t pos, const Queued& item);
    void popFront();
    template <class Match>
    void destroyOwned(const Component* owner, Match match);

    /// What a frame reads of each slot; kept small, since resuming a routine touches its entry.
    std::vector<Entry> entries_;
    /// Per slot: an invocation's action and period (empty for a routine), apart so routines never touch them.
    std::vector<Invocation> actions_;
    /// Per slot: index in queue_, kInSoon in the zero-wait lane, kInWheel in a wheel (kept when
    /// a wheel's item is taken, as stopping it needs nothing from the wheel), or kNone while
    /// taken by the current run, running or free. Apart from the entries, so sifting touches little memory.
    std::vector<uint32_t> queuePos_;
    std::vector<uint32_t> free_;
    std::vector<Queued> queue_;
    std::vector<Soon> soon_;
    size_t soonHead_ = 0;
    /// Waits within a quarter second, in buckets of 1/16384 s, and waits within 8 s in
    /// buckets of 1/256 s: fine enough that sorting a bucket as it falls due stays cheap.
    TimingWheel near_{16384.0, 4096};
    TimingWheel far_{256.0, 2048};
    std::vector<Taken> taken_;
    std::unordered_map<const Component*, OwnerList> owners_;
    size_t live_ = 0;
    uint64_t nextSequence_ = 1;
    bool running_ = false;
    /// The slot whose routine or repeating action is running now.
    uint32_t active_ = kNone;
};

}  // namespace tl

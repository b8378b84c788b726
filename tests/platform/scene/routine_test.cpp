// Timed waits and timed invocations in scaled time, and their end with their component.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/random/random.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

struct Waiter : ComponentOf<Waiter> {
    std::vector<double> wokeAt;
    // Each wait counts from the time at which the body reached it, so started at 0 the marks fall
    // near 0, 0.5 and 1.5 s.
    Routine twoWaits() {
        wokeAt.push_back(time().time);
        co_await wait(0.5f);
        wokeAt.push_back(time().time);
        co_await wait(1.0f);
        wokeAt.push_back(time().time);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", 0, [](Scene& scene) { scene.createObject("o").addComponent<Waiter>(); });
        ASSERT_TRUE(engine.loadSceneNow("Test"));
        waiter = engine.scene().findComponent<Waiter>();
    }
    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, BodyRunsAtOnceThenResumesAfterEachWait) {
    // Calling twoWaits() only creates the routine; startRoutine() is what runs its first stretch.
    waiter->startRoutine(waiter->twoWaits());
    ASSERT_EQ(waiter->wokeAt.size(), 1u) << "runs up to the first wait when started";
    // 29 frames make 0.483 s, short of the wait. Two more make 0.517 s, which leaves a frame of
    // slack for rounding in the summed time.
    engine.run(29, kFrame);
    EXPECT_EQ(waiter->wokeAt.size(), 1u);
    engine.run(2, kFrame);
    ASSERT_EQ(waiter->wokeAt.size(), 2u);
    EXPECT_NEAR(waiter->wokeAt[1], 0.5, kFrame + 1e-6);
    // 61 frames are 1.017 s, just over the second wait, counted from a wake that came at frame 30
    // or 31.
    engine.run(61, kFrame);
    ASSERT_EQ(waiter->wokeAt.size(), 3u);
    EXPECT_FALSE(engine.scheduler().hasWork(waiter)) << "a finished routine leaves the scheduler";
}

TEST_F(RoutineTest, TimeScaleZeroHoldsRoutinesAndInvocations) {
    int invoked = 0;
    waiter->startRoutine(waiter->twoWaits());
    waiter->invokeAfter(0.25f, [&] { ++invoked; });
    engine.time().timeScale = 0.0f;
    // Five seconds of unscaled frames, far beyond both delays, so anything that counted unscaled
    // time would have run.
    engine.run(300, kFrame);
    EXPECT_EQ(waiter->wokeAt.size(), 1u);
    EXPECT_EQ(invoked, 0);
    engine.time().timeScale = 0.5f;
    engine.run(31, kFrame);  // 0.258 s of game time
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(waiter->wokeAt.size(), 1u);
    // 62 frames at half speed make 0.517 s of game time, now past the routine's 0.5 s.
    engine.run(31, kFrame);
    EXPECT_EQ(waiter->wokeAt.size(), 2u);
}

TEST_F(RoutineTest, RoutinesStopWhenTheComponentIsDisabledOrDestroyed) {
    waiter->startRoutine(waiter->twoWaits());
    waiter->object().setActive(false);
    // Two seconds cover both waits of the routine (1.5 s), so a single mark shows that it was
    // dropped and not merely delayed.
    engine.run(120, kFrame);
    EXPECT_EQ(waiter->wokeAt.size(), 1u);
    waiter->object().setActive(true);
    // Activating the object again does not bring the old routine back; a new one is started so
    // that the destroy below has something to end.
    waiter->startRoutine(waiter->twoWaits());
    engine.scene().destroy(waiter->object());
    engine.frame(kFrame);
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine) {
    waiter->setEnabled(false);
    // The refused start returns an empty id, and the body does not run even up to its first wait,
    // so no time is recorded.
    EXPECT_FALSE(waiter->startRoutine(waiter->twoWaits()));
    EXPECT_TRUE(waiter->wokeAt.empty());
}

TEST_F(RoutineTest, RepeatingInvocationAndCancel) {
    std::vector<double> at;
    waiter->invokeRepeating(0.1f, 0.2f, [&] { at.push_back(engine.time().time); });
    // One second of frames; the sixth call would fall due at 1.1 s.
    engine.run(60, kFrame);
    ASSERT_EQ(at.size(), 5u);  // 0.1, 0.3, 0.5, 0.7, 0.9
    waiter->cancelInvocations();
    engine.run(60, kFrame);
    EXPECT_EQ(at.size(), 5u);
}

TEST_F(RoutineTest, DueWorkRunsInTheOrderItFellDue) {
    std::vector<int> order;
    waiter->invokeAfter(0.2f, [&] { order.push_back(2); });
    waiter->invokeAfter(0.1f, [&] { order.push_back(1); });
    waiter->invokeAfter(0.2f, [&] { order.push_back(3); });
    // One long frame makes all three due in the same call. The due time decides first (0.1 before
    // 0.2), then the order of the requests, so 2 comes before 3.
    engine.frame(0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    struct SelfStopper : ComponentOf<SelfStopper> {
        int resumed = 0;
        Routine run() {
            co_await wait(0.1f);
            ++resumed;
            // The body is not cut off here: it runs on to the next co_await, and there it ends.
            // The second increment is therefore never reached.
            stopAllRoutines();
            co_await wait(0.1f);
            ++resumed;
        }
    };
    auto& stopper = waiter->object().addComponent<SelfStopper>();
    stopper.startRoutine(stopper.run());
    engine.run(30, kFrame);
    EXPECT_EQ(stopper.resumed, 1);
    EXPECT_FALSE(engine.scheduler().hasWork(&stopper));
}

// The scheduler on its own, with explicit times; components serve only as owners.
using Log = std::vector<std::string>;

/// Logs `name` each time it runs, then waits `seconds`; `runs` times in all.
Routine logger(Log& log, std::string name, float seconds, int runs = 1000) {
    // The name is taken by value because the routine outlives the call that made it, while the log
    // is held by reference and must outlive every resume. The last run is followed by a wait too,
    // so the routine finishes one wait after its final entry.
    for (int i = 0; i < runs; ++i) {
        log.push_back(name);
        co_await wait(seconds);
    }
}

/// Marks when a routine's frame is destroyed.
struct FrameProbe {
    bool* destroyed;
    // The probe is a local of the coroutine body, so this runs both when the body returns and when
    // a suspended frame is destroyed. The flag must outlive the frame.
    ~FrameProbe() { *destroyed = true; }
};

// Drives a scheduler of its own, separate from the engine's, so that no frame loop stands between
// the test and runDue(). The inherited scene only supplies the components that own the work.
class SchedulerTest : public RoutineTest {
protected:
    void SetUp() override {
        RoutineTest::SetUp();
        // A second owner on the same object, so that dropping one owner's work can be told from
        // dropping everything.
        other = &waiter->object().addComponent<Waiter>();
    }
    /// Runs `scheduler` at `now` and returns what ran, in order.
    Log runAt(double now) {
        // Starting a logger writes to the log at once; clearing first leaves only what this call
        // ran.
        log.clear();
        scheduler.runDue(now);
        return log;
    }
    std::function<void()> logs(const std::string& name) {
        return [this, name] { log.push_back(name); };
    }

    Scheduler scheduler;
    Log log;
    Waiter* other = nullptr;
};

TEST_F(SchedulerTest, TiesRunInTheOrderTheyWereLastScheduled) {
    scheduler.start(waiter, logger(log, "late", 2.0f), 0.0);
    scheduler.invoke(waiter, logs("invoked"), 0.0, 2.0f);
    scheduler.start(waiter, logger(log, "early", 1.0f), 0.0);
    scheduler.start(other, logger(log, "other", 2.0f), 0.0);
    EXPECT_EQ(runAt(1.0), (Log{"early"}));
    // "early" waited again at 1 s, after the others had started: it is last of those due at 2 s.
    EXPECT_EQ(runAt(2.0), (Log{"late", "invoked", "other", "early"}));
    EXPECT_EQ(runAt(3.0), (Log{"early"}));
    // "late" and "other" queued for 4 s during the call at 2 s, "early" only during the one at 3
    // s, so it comes last again. "invoked" was a single call and is gone.
    EXPECT_EQ(runAt(4.0), (Log{"late", "other", "early"}));
}

TEST_F(SchedulerTest, RepeatingInvocationCatchesUpOneCallAtATime) {
    int calls = 0;
    // After the owner and the callback come the current time, the first delay and the interval.
    scheduler.invoke(waiter, [&] { ++calls; }, 0.0, 0.25f, 0.25f);
    std::vector<int> perCall;
    for (int i = 0; i < 5; ++i) {
        const int before = calls;
        scheduler.runDue(1.0);
        perCall.push_back(calls - before);
    }
    // Each repeat is due one interval after the previous due time, not after the call that ran it.
    // Counted from the call at 1.0, the second call would already find nothing, as the next run
    // would be at 1.25.
    EXPECT_EQ(perCall, (std::vector<int>{1, 1, 1, 1, 0})) << "due at 0.25, 0.5, 0.75 and 1.0";
    scheduler.runDue(1.25);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(scheduler.size(), 1u);
}

TEST_F(SchedulerTest, RepeatingInvocationMayCancelItself) {
    int calls = 0;
    scheduler.invoke(waiter, [&] {
        ++calls;
        // The cancel happens while the callback itself is running, so the scheduler must not queue
        // the repeat afterwards; the call at 1.0 would run it.
        scheduler.cancelInvocations(waiter);
    }, 0.0, 0.0f, 0.5f);
    scheduler.runDue(0.0);
    scheduler.runDue(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scheduler.size(), 0u);
    EXPECT_FALSE(scheduler.hasWork(waiter));
}

TEST_F(SchedulerTest, StaleIdLeavesTheRoutineThatReusedItsSlot) {
    // With a single run the routine logs, waits half a second and ends at 0.5, which frees its
    // slot for the next start.
    const RoutineId finished = scheduler.start(waiter, logger(log, "once", 0.5f, 1), 0.0);
    ASSERT_TRUE(finished);
    scheduler.runDue(0.5);
    ASSERT_EQ(scheduler.size(), 0u);
    const RoutineId next = scheduler.start(waiter, logger(log, "next", 0.5f), 0.5);
    EXPECT_FALSE(next == finished);
    // The ids differ although the slot is reused, so stopping with the old one must leave the new
    // routine waiting.
    scheduler.stop(finished);
    EXPECT_EQ(scheduler.size(), 1u);
    EXPECT_EQ(runAt(1.0), (Log{"next"}));
    scheduler.stop(next);
    EXPECT_EQ(scheduler.size(), 0u);
}

TEST_F(SchedulerTest, RoutineStoppingItselfIsFreedOnceItSuspends) {
    bool destroyed = false;
    bool aliveWhenStopped = false;
    size_t sizeWhenStopped = 99;
    RoutineId self;
    // The captures live in the closure and not in the coroutine frame, so the lambda is kept in a
    // named local that outlives every resume.
    auto body = [&]() -> Routine {
        const FrameProbe probe{&destroyed};
        co_await wait(1.0f);
        // start() runs the body only up to its first wait, so self has been assigned by the time
        // this line runs.
        scheduler.stop(self);
        aliveWhenStopped = !destroyed;
        sizeWhenStopped = scheduler.size();
        co_await wait(1.0f);
        log.push_back("resumed after stop");
    };
    self = scheduler.start(waiter, body(), 0.0);
    scheduler.runDue(1.0);
    EXPECT_TRUE(aliveWhenStopped);
    // The stopped routine leaves the count at once, while its frame lives on until the body
    // suspends; freeing it inside stop() would destroy code that is still running.
    EXPECT_EQ(sizeWhenStopped, 0u);
    EXPECT_TRUE(destroyed) << "freed as soon as it suspended";
    EXPECT_TRUE(runAt(5.0).empty());
}

TEST_F(SchedulerTest, ClearFromARunningRoutineFreesEverything) {
    bool runningDestroyed = false;
    bool waitingDestroyed = false;
    auto clearing = [&]() -> Routine {
        const FrameProbe probe{&runningDestroyed};
        co_await wait(1.0f);
        // This routine was started first, so it clears the others while they are due in the same
        // call and have not had their turn.
        scheduler.clear();
        co_await wait(1.0f);
    };
    auto waiting = [&]() -> Routine {
        const FrameProbe probe{&waitingDestroyed};
        co_await wait(1.0f);
        log.push_back("waiting");
    };
    scheduler.start(waiter, clearing(), 0.0);
    scheduler.start(other, waiting(), 0.0);
    scheduler.invoke(other, logs("invoked"), 0.0, 1.0f);
    EXPECT_TRUE(runAt(1.0).empty()) << "what was due after the clearing routine was cleared too";
    // The routine that cleared the scheduler is freed at its next co_await; the one still waiting
    // needs no resume to be freed.
    EXPECT_TRUE(runningDestroyed);
    EXPECT_TRUE(waitingDestroyed);
    EXPECT_EQ(scheduler.size(), 0u);
}

struct ToleranceCase {
    const char* name;
    // Seconds before the due time at which runDue() is called.
    double early;
    bool runs;
};
// GoogleTest finds this by argument lookup and prints it for a failing case in place of the raw
// bytes.
void PrintTo(const ToleranceCase& c, std::ostream* os) { *os << c.name << " (" << c.early << " s early)"; }

class SchedulerToleranceTest : public SchedulerTest, public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(SchedulerToleranceTest, WorkIsDueWithinANanosecond) {
    // Both kinds of work are queued for 0.5 s, so the tolerance must be the same for invocations
    // and routines. A call at 0.5 - 1e-10 runs both; one at 0.5 - 1e-8 runs neither.
    scheduler.invoke(waiter, logs("invoked"), 0.0, 0.5f);
    scheduler.start(waiter, logger(log, "routine", 0.5f), 0.0);
    const Log expected = GetParam().runs ? Log{"invoked", "routine"} : Log{};
    EXPECT_EQ(runAt(0.5 - GetParam().early), expected);
}

INSTANTIATE_TEST_SUITE_P(Times, SchedulerToleranceTest,
                         ::testing::Values(ToleranceCase{"OnTime", 0.0, true},
                                           ToleranceCase{"TenthOfANanosecondEarly", 1e-10, true},
                                           ToleranceCase{"TenNanosecondsEarly", 1e-8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, EqualDueTimesRunInStartOrderWhereverTheWorkWaits) {
    // Due at 10 s: the first from the heap (10 s was past both wheels at 0 s), two from the far
    // wheel, one from the near wheel and the last a zero wait started at 10 s.
    auto wakes = [this](std::string name, float seconds) -> Routine {
        co_await wait(seconds);
        log.push_back(std::move(name));
    };
    // All the start times and waits here are exact in binary, so every sum is exactly 10.0 and
    // only the start order can decide. The calls in between move the scheduler's time on and show
    // that nothing wakes early.
    scheduler.start(waiter, wakes("long wait", 10.0f), 0.0);
    EXPECT_TRUE(runAt(2.5).empty());
    scheduler.start(other, wakes("from 2.5 s", 7.5f), 2.5);
    EXPECT_TRUE(runAt(3.0).empty());
    scheduler.invoke(other, logs("invoked at 3 s"), 3.0, 7.0f);
    EXPECT_TRUE(runAt(9.875).empty());
    scheduler.start(waiter, wakes("from 9.875 s", 0.125f), 9.875);
    scheduler.start(other, wakes("zero wait", 0.0f), 10.0);
    EXPECT_EQ(runAt(10.0), (Log{"long wait", "from 2.5 s", "invoked at 3 s", "from 9.875 s", "zero wait"}));
    EXPECT_EQ(scheduler.size(), 0u);
}

TEST_F(SchedulerTest, ManyMixedWaitsWakeOnTimeInDueThenStartOrder) {
    // Random waits of every kind over clock steps like a game's: frames, a pause, slow motion,
    // a stall and a jump far past every wait; some routines are stopped while they wait.
    struct Woken {
        double due;
        long sequence;
    };
    // Holds the start time 0 first, so that calls.back() is the current time for routines started
    // before any call.
    std::vector<double> calls{0.0};  // the time of every runDue so far
    std::vector<Woken> woken;         // this call's wakes
    long sequence = 0;
    // A fixed seed, so that a failure can be run again.
    Random random(7);
    auto delay = [&random] {
        // The ranges cover the places where work can wait: none at all, under a millisecond,
        // within the near wheel, within the far wheel, and 4 to 12 s, which lies on both sides of
        // the far wheel's 8 s limit.
        switch (random.range(0, 5)) {
            case 0: return 0.0f;
            case 1: return random.range(0.0f, 0.001f);
            case 2: return random.range(0.0f, 0.2f);
            case 3: return random.range(1.0f, 4.5f);
            default: return random.range(4.0f, 12.0f);
        }
    };
    int lateOrEarly = 0;
    auto sleeper = [&](int waits) -> Routine {
        for (int i = 0; i < waits; ++i) {
            const float seconds = delay();
            const double due = calls.back() + static_cast<double>(seconds);
            // The current call is already in the list, so this is the index of the next one, the
            // first that may wake this wait.
            const size_t queuedAt = calls.size();
            // Taken just before suspending, so the numbers follow the order in which the waits are
            // queued.
            const long mine = sequence++;
            co_await wait(seconds);
            woken.push_back({due, mine});
            // Woken by the first call after it was queued that reached its due time.
            if (calls.back() + 1e-9 < due) ++lateOrEarly;
            // Looks at the calls that passed without waking this wait, leaving out the last, which
            // did. Queued at index 4 and woken with 7 calls listed, it checks calls 4 and 5: had
            // either reached the due time, the wake came late.
            for (size_t c = queuedAt; c + 1 < calls.size(); ++c) {
                if (calls[c] + 1e-9 >= due) ++lateOrEarly;
            }
        }
    };
    std::vector<RoutineId> ids;
    for (int i = 0; i < 400; ++i) {
        ids.push_back(scheduler.start(i % 2 ? waiter : other, sleeper(1 + i % 9), 0.0));
    }
    const double steps[] = {1.0 / 60, 1.0 / 60, 0.0, 1.0 / 240, 0.25, 1.0 / 60, 2.0, 0.0, 1.0 / 30};
    for (int call = 0; call < 600; ++call) {
        const double now = calls.back() + (call == 500 ? 100.0 : steps[call % std::size(steps)]);
        // The chosen routine may have finished long before, so this also passes stale ids to
        // stop().
        if (call % 50 == 25) scheduler.stop(ids[static_cast<size_t>(random.range(0, 400))]);
        // Must come before runDue(): the sleepers read calls.back() as the time of the call that
        // woke them.
        calls.push_back(now);
        woken.clear();
        scheduler.runDue(now);
        for (size_t w = 1; w < woken.size(); ++w) {
            // Sequence numbers are unique, so the order is strict even where due times are equal,
            // as with several zero waits from one call.
            const bool ordered = woken[w - 1].due != woken[w].due ? woken[w - 1].due < woken[w].due
                                                                  : woken[w - 1].sequence < woken[w].sequence;
            ASSERT_TRUE(ordered) << "call " << call << ", wake " << w;
        }
    }
    EXPECT_EQ(lateOrEarly, 0);
    // The steps and the jump add up to about 255 s, well beyond nine waits of at most 12 s, so
    // every routine has ended or been stopped.
    EXPECT_EQ(scheduler.size(), 0u);
}

/// Zero waits and timed waits are kept apart inside the scheduler; the ordering holds for both.
struct WaitCase {
    const char* name;
    float seconds;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name << " (" << c.seconds << " s)"; }

class SchedulerWaitTest : public SchedulerTest, public ::testing::WithParamInterface<WaitCase> {
protected:
    float step() const { return GetParam().seconds; }
    /// Runs the next call, `step()` later than the last one.
    Log next() {
        // With a zero step the time stays the same, so there it is the new call and not a later
        // time that makes the work due.
        now += step();
        return runAt(now);
    }
    double now = 0.0;
};

TEST_P(SchedulerWaitTest, WorkStartedWhileResumingWaitsForALaterCall) {
    auto starter = [&]() -> Routine {
        co_await wait(step());
        log.push_back("starter");
        // start() runs the logger up to its first wait, so "started" is logged inside this call;
        // what it queues then belongs to the next one.
        scheduler.start(other, logger(log, "started", step()), now);
        scheduler.invoke(other, logs("invoked"), now, step());
        co_await wait(step());
        log.push_back("starter again");
    };
    scheduler.start(waiter, starter(), now);
    EXPECT_EQ(next(), (Log{"starter", "started"}));
    // The waiting "starter", the "started" logger and the invocation.
    EXPECT_EQ(scheduler.size(), 3u);
    // Queued while "starter" ran, before it waited again.
    EXPECT_EQ(next(), (Log{"started", "invoked", "starter again"}));
    EXPECT_EQ(next(), (Log{"started"}));
}

TEST_P(SchedulerWaitTest, WorkStoppedBeforeItsTurnInTheSameCallDoesNotRun) {
    RoutineId doomed;
    auto stopper = [&]() -> Routine {
        co_await wait(step());
        log.push_back("stopper");
        // "doomed" is due in this very call and stands after the stopper, so it must be dropped
        // from work already found due.
        scheduler.stop(doomed);
        // Likely takes the slot just freed; it must still wait for a later call.
        scheduler.start(other, logger(log, "newcomer", step()), now);
        // Cancels only invocations: the "newcomer" routine has the same owner and keeps running.
        scheduler.cancelInvocations(other);
        co_await wait(step());
    };
    scheduler.start(waiter, stopper(), now);
    doomed = scheduler.start(other, logger(log, "doomed", step()), now);
    scheduler.invoke(other, logs("cancelled"), now, step());
    scheduler.start(waiter, logger(log, "bystander", step()), now);
    log.clear();
    EXPECT_EQ(next(), (Log{"stopper", "newcomer", "bystander"}));
    // The stopper in its second wait, the newcomer and the bystander; the stopper then ends
    // without a log entry.
    EXPECT_EQ(scheduler.size(), 3u);
    EXPECT_EQ(next(), (Log{"newcomer", "bystander"}));
}

TEST_P(SchedulerWaitTest, ForgettingAnOwnerWhileRunningDropsItsDueWork) {
    bool selfDestroyed = false;
    scheduler.invoke(waiter, [&] {
        log.push_back("forget other");
        // Drops routines and invocations alike, both those due in this call and the one still
        // waiting for later.
        scheduler.forget(other);
    }, now, step());
    scheduler.start(other, logger(log, "other routine", step()), now);
    scheduler.invoke(other, logs("other invocation"), now, step());
    // The added second keeps this out of the first call even when the step is zero.
    scheduler.start(other, logger(log, "other later", 10.0f * step() + 1.0f), now);
    auto forgetsItsOwner = [&]() -> Routine {
        const FrameProbe probe{&selfDestroyed};
        co_await wait(step());
        log.push_back("forget self");
        // Forgetting the owner also stops the routine that asks for it: it runs on to its next
        // co_await and is freed there. "waiter after", due in the same call, loses its turn.
        scheduler.forget(waiter);
        co_await wait(step());
        log.push_back("resumed after forget");
    };
    scheduler.start(waiter, forgetsItsOwner(), now);
    scheduler.start(waiter, logger(log, "waiter after", step()), now);
    log.clear();
    EXPECT_EQ(next(), (Log{"forget other", "forget self"}));
    EXPECT_TRUE(selfDestroyed);
    EXPECT_FALSE(scheduler.hasWork(other));
    EXPECT_FALSE(scheduler.hasWork(waiter));
    EXPECT_EQ(scheduler.size(), 0u);
    // Goes far enough for most steps to reach "other later" had it survived: with 0.5 s it would
    // be due at 6 s, and this call comes at 21 s.
    now += 20.0;
    EXPECT_TRUE(next().empty());
}

// Zero waits sit in their lane, waits within a quarter second in the near wheel, within 8 s
// in the far wheel, longer ones in the heap.
INSTANTIATE_TEST_SUITE_P(Waits, SchedulerWaitTest,
                         ::testing::Values(WaitCase{"NextFrame", 0.0f}, WaitCase{"NearWheel", 0.0001f},
                                           WaitCase{"HalfSecond", 0.5f}, WaitCase{"PastTheWheels", 12.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl

// The scheduler with many waits pending: order by due time then start order, stale ids, stopping one owner's work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Runs timed coroutines on two components and reads the order in which they finish. Both recorders
// append to the one log owned by the fixture, so the order across owners shows as well as the
// order within one. Tests start routines, advance the engine by frames of a sixtieth of a second,
// and compare the log or the scheduler's count of pending work.
struct Recorder : ComponentOf<Recorder> {
    std::vector<std::string>* log = nullptr;
    // The text is taken by value so that the coroutine keeps its own copy. A reference to the
    // caller's temporary would dangle once the routine is suspended.
    Routine note(std::string what, float seconds) {
        co_await wait(seconds);
        log->push_back(what);
    }
};

class SchedulerAtScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", 0, [](Scene& scene) {
            scene.createObject("a").addComponent<Recorder>();
            scene.createObject("b").addComponent<Recorder>();
        });
        ASSERT_TRUE(engine.loadSceneNow("Test"));
        a = engine.scene().find("a")->getComponent<Recorder>();
        b = engine.scene().find("b")->getComponent<Recorder>();
        a->log = b->log = &log;
    }
    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    std::vector<std::string> log;
};

TEST_F(SchedulerAtScaleTest, WaitsEndingInOneFrameRunByDueTimeThenStartOrder) {
    a->startRoutine(a->note("a-late", 0.012f));
    b->startRoutine(b->note("b-same", 0.01f));
    a->startRoutine(a->note("a-same", 0.01f));
    b->startRoutine(b->note("b-early", 0.005f));
    // One frame of about 16.7 ms passes all four due times: 5, 10, 10 and 12 ms. The two equal
    // ones keep their start order, b before a.
    engine.frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"b-early", "b-same", "a-same", "a-late"}));
}

TEST_F(SchedulerAtScaleTest, AnIdOfAFinishedRoutineStopsNothingLater) {
    const RoutineId first = a->startRoutine(a->note("first", 0.0f));
    engine.frame(kFrame);
    ASSERT_EQ(log.size(), 1u);
    a->startRoutine(a->note("second", 0.5f));
    a->stopRoutine(first);
    // Forty frames are about 0.67 s, past the 0.5 s wait. Had the old id matched the new routine,
    // "second" would be missing.
    engine.run(40, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SchedulerAtScaleTest, StoppingOneOwnerAmongThousandsLeavesTheOthersWaiting) {
    for (int i = 0; i < 3000; ++i) {
        // Waits spread over 1.000 to 1.006 s here and 1.000 to 1.004 s for b, so many due times
        // are shared between the two owners.
        a->startRoutine(a->note("a", 1.0f + 0.001f * static_cast<float>(i % 7)));
        b->startRoutine(b->note("b", 1.0f + 0.001f * static_cast<float>(i % 5)));
    }
    EXPECT_EQ(engine.scheduler().size(), 6000u);
    a->stopAllRoutines();
    EXPECT_FALSE(engine.scheduler().hasWork(a));
    EXPECT_TRUE(engine.scheduler().hasWork(b));
    // Seventy frames are about 1.17 s, enough for the longest wait to end.
    engine.run(70, kFrame);
    EXPECT_EQ(log.size(), 3000u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b"), 3000);
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(SchedulerAtScaleTest, AWaitStartedWhileDueWorkRunsWaitsForTheNextFrame) {
    struct Chain : ComponentOf<Chain> {
        std::vector<long>* frames = nullptr;
        Routine again(int times) {
            for (int i = 0; i < times; ++i) {
                // From the second round on, this wait begins while the scheduler is running due
                // work. If it were served in the same pass, several entries would carry the same
                // frame number.
                co_await nextFrame();
                frames->push_back(time().frameCount);
            }
        }
    };
    std::vector<long> frames;
    auto& chain = engine.scene().find("a")->addComponent<Chain>();
    chain.frames = &frames;
    chain.startRoutine(chain.again(3));
    engine.run(3, kFrame);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[1] + 1);
}

}  // namespace
}  // namespace tl

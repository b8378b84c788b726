// Timed waits and timed invocations in scaled time, and their end with their component.
#include <gtest/gtest.h>

#include "platform/scene/engine.hpp"

namespace tl {
namespace {

struct Waiter : ComponentOf<Waiter> {
    std::vector<double> wokeAt;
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
    waiter->startRoutine(waiter->twoWaits());
    ASSERT_EQ(waiter->wokeAt.size(), 1u) << "runs up to the first wait when started";
    engine.run(29, kFrame);
    EXPECT_EQ(waiter->wokeAt.size(), 1u);
    engine.run(2, kFrame);
    ASSERT_EQ(waiter->wokeAt.size(), 2u);
    EXPECT_NEAR(waiter->wokeAt[1], 0.5, kFrame + 1e-6);
    engine.run(61, kFrame);
    ASSERT_EQ(waiter->wokeAt.size(), 3u);
    EXPECT_FALSE(engine.scheduler().hasWork(waiter)) << "a finished routine leaves the scheduler";
}

TEST_F(RoutineTest, TimeScaleZeroHoldsRoutinesAndInvocations) {
    int invoked = 0;
    waiter->startRoutine(waiter->twoWaits());
    waiter->invokeAfter(0.25f, [&] { ++invoked; });
    engine.time().timeScale = 0.0f;
    engine.run(300, kFrame);
    EXPECT_EQ(waiter->wokeAt.size(), 1u);
    EXPECT_EQ(invoked, 0);
    engine.time().timeScale = 0.5f;
    engine.run(31, kFrame);  // 0.258 s of game time
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(waiter->wokeAt.size(), 1u);
    engine.run(31, kFrame);
    EXPECT_EQ(waiter->wokeAt.size(), 2u);
}

TEST_F(RoutineTest, RoutinesStopWhenTheComponentIsDisabledOrDestroyed) {
    waiter->startRoutine(waiter->twoWaits());
    waiter->object().setActive(false);
    engine.run(120, kFrame);
    EXPECT_EQ(waiter->wokeAt.size(), 1u);
    waiter->object().setActive(true);
    waiter->startRoutine(waiter->twoWaits());
    engine.scene().destroy(waiter->object());
    engine.frame(kFrame);
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine) {
    waiter->setEnabled(false);
    EXPECT_FALSE(waiter->startRoutine(waiter->twoWaits()));
    EXPECT_TRUE(waiter->wokeAt.empty());
}

TEST_F(RoutineTest, RepeatingInvocationAndCancel) {
    std::vector<double> at;
    waiter->invokeRepeating(0.1f, 0.2f, [&] { at.push_back(engine.time().time); });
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
    engine.frame(0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    struct SelfStopper : ComponentOf<SelfStopper> {
        int resumed = 0;
        Routine run() {
            co_await wait(0.1f);
            ++resumed;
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

}  // namespace
}  // namespace tl

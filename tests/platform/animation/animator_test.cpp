// Animator states entered by triggers and by clips that have played out.
#include <gtest/gtest.h>

#include "platform/animation/rig_fixture.hpp"
#include "platform/animation/animator.hpp"

namespace tl {
namespace {

class AnimatorTest : public testing::RigFixture {
protected:
    // Builds a ring of three states. The trigger "end" leads out of both "open" and "closed",
    // while "closing" has an empty trigger and leaves when its clip has played out.
    void SetUp() override {
        RigFixture::SetUp();
        auto& a = rig().addComponent<Animator>();
        a.addState("open", "idle");
        a.addState("closing", "raise");
        a.addState("closed", "walk");
        a.addTransition({"open", "end", "closing", 0.0f});
        a.addTransition({"closing", "", "closed", 0.0f});
        a.addTransition({"closed", "end", "open", 0.0f});
        // This first frame enters "open", so the tests begin with a state already running.
        engine.frame(0.05f);
    }
    Animator& animator() { return *rig().getComponent<Animator>(); }
};

TEST_F(AnimatorTest, EntersTheFirstStateAtStart) {
    EXPECT_EQ(animator().currentState(), "open");
    EXPECT_TRUE(player().isPlaying("idle"));
}

// The second frame shows that one trigger pays for one move and is not carried into the next
// state.
TEST_F(AnimatorTest, ATriggerMovesTheStateOnce) {
    animator().setTrigger("end");
    engine.frame(0.05f);
    EXPECT_EQ(animator().currentState(), "closing");
    EXPECT_TRUE(player().isPlaying("raise"));
    EXPECT_FALSE(animator().isTriggerSet("end"));
    engine.frame(0.05f);
    EXPECT_EQ(animator().currentState(), "closing") << "the trigger was used up by the first move";
}

TEST_F(AnimatorTest, AStateWithoutATriggerLeavesWhenItsClipEnds) {
    animator().setTrigger("end");
    engine.frame(0.05f);
    run(0.9f, 0.05f);
    EXPECT_EQ(animator().currentState(), "closing");
    run(0.2f, 0.05f);
    EXPECT_EQ(animator().currentState(), "closed");
    EXPECT_TRUE(player().isPlaying("walk"));
}

// "closing" has no transition that takes the trigger, so it waits there until "closed" uses it.
// Setting it twice must count once, or the ring would move on from "open" again.
TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSetUntilOneDoes) {
    animator().setTrigger("end");
    engine.frame(0.05f);
    animator().setTrigger("end");
    animator().setTrigger("end");  // still one pending trigger
    engine.frame(0.05f);
    EXPECT_EQ(animator().currentState(), "closing");
    EXPECT_TRUE(animator().isTriggerSet("end"));
    run(1.1f, 0.05f);  // "closing" plays out into "closed", whose transition takes the trigger
    EXPECT_EQ(animator().currentState(), "open");
    EXPECT_FALSE(animator().isTriggerSet("end"));
}

// Both calls come before the next frame, the point at which a trigger takes effect.
TEST_F(AnimatorTest, AResetTriggerMovesNothing) {
    animator().setTrigger("end");
    animator().resetTrigger("end");
    engine.frame(0.05f);
    EXPECT_EQ(animator().currentState(), "open");
}

}  // namespace
}  // namespace tl

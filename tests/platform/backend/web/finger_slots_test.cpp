// Fingers keep their pointer ids from down to up, a lifted finger's id goes to the next one down,
// and fingers the game never saw go down are not its touches.
#include <gtest/gtest.h>

#include "platform/backend/web/finger_slots.hpp"

namespace tl {
namespace {

using Phase = FingerSlots::Phase;

TEST(FingerSlotsTest, TwoThumbsKeepTheirIdsWhileBothAreDown) {
    FingerSlots slots(1);
    EXPECT_EQ(slots.track(Phase::down, 7000), 1);
    EXPECT_EQ(slots.track(Phase::down, 31), 2);
    EXPECT_EQ(slots.track(Phase::move, 7000), 1);
    EXPECT_EQ(slots.track(Phase::up, 31), 2);
    EXPECT_EQ(slots.track(Phase::move, 7000), 1);
    EXPECT_EQ(slots.track(Phase::up, 7000), 1);
}

TEST(FingerSlotsTest, ALiftedFingersIdGoesToTheNextFingerDown) {
    FingerSlots slots(1);
    slots.track(Phase::down, 5);
    slots.track(Phase::down, 6);
    slots.track(Phase::up, 5);
    // The second thumb keeps its id; the new finger takes the free one, not a third.
    EXPECT_EQ(slots.track(Phase::down, 9), 1);
    EXPECT_EQ(slots.track(Phase::move, 6), 2);
    // A browser may reuse an identifier once its finger has lifted.
    slots.track(Phase::up, 9);
    EXPECT_EQ(slots.track(Phase::down, 5), 1);
}

TEST(FingerSlotsTest, FingersDownBeforeListeningAreNotTheGames) {
    FingerSlots slots(1);
    EXPECT_EQ(slots.track(Phase::move, 3), -1);
    EXPECT_EQ(slots.track(Phase::up, 3), -1);
    EXPECT_EQ(slots.track(Phase::down, 4), 1);
    slots.clear();
    EXPECT_EQ(slots.track(Phase::up, 4), -1);
}

}  // namespace
}  // namespace tl

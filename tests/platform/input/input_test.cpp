// Pointer events become touches with phases, one began/ended change a frame, bottom-left origin.
#include <gtest/gtest.h>

#include "platform/input/input.hpp"

namespace tl {
namespace {

class InputTest : public ::testing::Test {
protected:
    // The height is what turns y around: a pointer at y = 50 from the top becomes a touch at 600 -
    // 50 = 550 from the bottom.
    void SetUp() override { input.setScreenSize(800, 600); }
    Input input;
};

TEST_F(InputTest, TouchPositionsHaveTheirOriginAtTheBottomLeft) {
    input.pointerDown(0, {100, 50});
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).position, Vec2(100, 550));
    EXPECT_EQ(input.touch(0).phase, TouchPhase::began);
    EXPECT_EQ(input.guiPointer().position, Vec2(100, 50)) << "the GUI keeps the top-left origin";
}

TEST_F(InputTest, PhasesFollowTheFinger) {
    input.pointerDown(0, {10, 10});
    input.beginFrame();
    // A frame without new events turns began into stationary.
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::stationary);
    input.pointerMove(0, {20, 5});
    input.pointerMove(0, {30, 0});
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::moved);
    // From (10, 10) to (30, 0) is 20 to the right and 10 up. Up is positive for touches, hence +10
    // though the pointer's y fell.
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(20, 10)) << "moves within a frame add up";
    input.pointerUp(0, {30, 0});
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::ended);
    // The ended touch is still listed for one frame, so game code can see the phase; the next
    // frame drops it.
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseQueuedTogetherTakeTwoFrames) {
    input.pointerDown(0, {10, 10});
    input.pointerUp(0, {10, 10});
    // The release stays queued while this frame takes the press, so a tap shorter than a frame
    // still reaches the GUI as a press and then a release.
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::began);
    EXPECT_TRUE(input.guiPointer().pressed);
    EXPECT_FALSE(input.guiPointer().released);
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::ended);
    EXPECT_TRUE(input.guiPointer().released);
    EXPECT_FALSE(input.guiPointer().pressed);
}

TEST_F(InputTest, TwoFingersAreTwoTouchesAndTheFirstDrivesTheGui) {
    input.pointerDown(1, {10, 10});
    input.pointerDown(2, {500, 300});
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.guiPointer().position, Vec2(10, 10));
}

TEST_F(InputTest, EveryFingerIsAGuiPointerOfItsOwnUntilTheFrameAfterItLifts) {
    input.pointerDown(1, {10, 10});
    input.beginFrame();
    input.pointerDown(2, {500, 300});
    input.beginFrame();
    ASSERT_EQ(input.guiPointers().size(), 2u);
    // This reference is read only before the next `beginFrame`; later checks fetch the pointers
    // anew.
    const GuiPointer& second = input.guiPointers()[1];
    EXPECT_EQ(second.id, 2);
    EXPECT_TRUE(second.pressed && second.held);
    EXPECT_FALSE(input.guiPointers()[0].pressed) << "the first went down a frame earlier";
    input.pointerMove(2, {510, 300});
    input.pointerUp(2, {510, 300});
    // A move and a release can share a frame, unlike a press and a release, so the finger is
    // released at its new position.
    input.beginFrame();
    ASSERT_EQ(input.guiPointers().size(), 2u);
    EXPECT_TRUE(input.guiPointers()[1].released);
    EXPECT_EQ(input.guiPointers()[1].position, Vec2(510, 300));
    EXPECT_EQ(input.guiPointer().position, Vec2(10, 10)) << "the single pointer still follows the first";
    input.beginFrame();
    ASSERT_EQ(input.guiPointers().size(), 1u);
    EXPECT_EQ(input.guiPointers()[0].id, 1);
}

TEST_F(InputTest, KeysCountInTheFrameAfterThePress) {
    input.keyDown(Key::escape);
    EXPECT_FALSE(input.keyPressed(Key::escape));
    input.beginFrame();
    EXPECT_TRUE(input.keyPressed(Key::escape));
    // No key-up was sent: the press counts for a single frame even while the key stays down.
    input.beginFrame();
    EXPECT_FALSE(input.keyPressed(Key::escape));
}

}  // namespace
}  // namespace tl

// Touch areas: anchoring, smoothed and joystick drags, edges, direction.
#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "rig/touch_area.hpp"

namespace tl {
namespace {

// Positions given bottom-left, as the area sees them; the input takes top-left.
class TouchAreaTest : public ::testing::Test {
protected:
    // Has to match the screen height set below, because send turns positions over with it.
    static constexpr float kHeight = 768.0f;
    void SetUp() override { input.setScreenSize(1024, 768); }
    void down(Vec2 p, int id = 1) { send(&Input::pointerDown, p, id); }
    void move(Vec2 p, int id = 1) { send(&Input::pointerMove, p, id); }
    // A new frame without any event turns a finger that is down into a resting one.
    void still() { input.beginFrame(); }

    Input input;
    TouchScreenVal area{Rect{0.0f, 0.0f, 1024.0f, 768.0f}};

private:
    // Turns the height over before handing the event on, so 100 from the bottom becomes 668 from
    // the top. The frame is begun at once, and the touch shows its new phase when this returns.
    void send(void (Input::*what)(int, Vec2), Vec2 p, int id) {
        (input.*what)(id, {p.x, kHeight - p.y});
        input.beginFrame();
    }
};

TEST_F(TouchAreaTest, TouchThatJustBeganOnlyAnchors) {
    down({100, 100});
    EXPECT_EQ(area.OnDragDirection(input, true), Vec2(0.0f));
    // The anchor is kept from the top left, 668 here, although the area's own rect is measured
    // from the bottom.
    EXPECT_EQ(area.controllerPositionTemp, Vec2(100.0f, kHeight - 100.0f));
    move({110, 100});
    EXPECT_EQ(area.OnDragDirection(input, true), Vec2(10.0f, 0.0f));
}

TEST_F(TouchAreaTest, SmoothedDragHalvesEveryFrameOnceTheFingerStops) {
    down({100, 100});
    // This call matters even though its result is dropped: the area anchors only when it is asked
    // during the frame in which the finger goes down.
    area.OnDragDirection(input, true);
    move({140, 100});
    EXPECT_FLOAT_EQ(area.OnDragDirection(input, true).x, 40.0f);
    // The drag behaves as if the anchor closed half the gap on every call: from 100 it goes to
    // 120, 130 and 135 while the finger rests at 140.
    for (const float expected : {20.0f, 10.0f, 5.0f, 2.5f}) {
        still();
        EXPECT_FLOAT_EQ(area.OnDragDirection(input, true).x, expected);
    }
}

TEST_F(TouchAreaTest, OverChosenTouchesTheOthersNeitherAnchorNorDrag) {
    // Both fingers in one frame, top-left positions.
    input.pointerDown(1, {100.0f, kHeight - 100.0f});
    input.pointerDown(2, {600.0f, kHeight - 500.0f});
    still();
    // Only the first finger is passed on. The second moves much further, so any share it had in
    // the anchor or the drag would spoil the 40 below.
    const Touch first[] = {input.touch(0)};
    EXPECT_EQ(area.OnDragDirection(first, input.screenHeight(), true), Vec2(0.0f));
    input.pointerMove(1, {140.0f, kHeight - 100.0f});
    input.pointerMove(2, {700.0f, kHeight - 300.0f});
    still();
    // The array holds a copy of the touch, so it has to be taken again after the move.
    const Touch again[] = {input.touch(0)};
    EXPECT_FLOAT_EQ(area.OnDragDirection(again, input.screenHeight(), true).x, 40.0f);
    EXPECT_EQ(area.controllerPositionNext, Vec2(140.0f, kHeight - 100.0f));
}

TEST_F(TouchAreaTest, WithoutSmoothingTheDragIsTheOffsetFromWhereTheFingerWentDown) {
    down({300, 300});
    area.OnDragDirection(input, false);
    move({380, 300});
    // Repeated over resting frames, because only then does a fixed anchor differ from a gliding
    // one: the offset stays 80 instead of halving.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(area.OnDragDirection(input, false), Vec2(80.0f, 0.0f));
        still();
    }
}

TEST_F(TouchAreaTest, DownwardDragIsPositiveInGuiCoordinates) {
    down({300, 300});
    area.OnDragDirection(input, false);
    move({300, 250});
    // From the top the finger goes from 468 to 518, hence plus 50 for a move down.
    EXPECT_EQ(area.OnDragDirection(input, false), Vec2(0.0f, 50.0f));
}

TEST_F(TouchAreaTest, EdgesBelongToTheArea) {
    struct Case {
        Vec2 at;
        bool inside;
    };
    const Case cases[] = {
        {{200, 200}, true}, {{400, 400}, true}, {{200, 400}, true}, {{199, 300}, false}, {{300, 401}, false},
    };
    for (const Case& c : cases) {
        // A new input for each case keeps earlier fingers out of the answer. Its screen size is
        // left at the default, which the flip with kHeight takes to be 768 high.
        Input fresh;
        fresh.pointerDown(1, {c.at.x, kHeight - c.at.y});
        fresh.beginFrame();
        const TouchScreenVal edge(Rect{200.0f, 200.0f, 200.0f, 200.0f});
        EXPECT_EQ(edge.OnTouchPress(fresh), c.inside) << c.at.x << "," << c.at.y;
    }
}

// One finger goes through the phases began, resting and moved in turn; only the last is no press.
TEST_F(TouchAreaTest, PressCountsBeganAndRestingTouchesButNotMovingOnes) {
    down({10, 10});
    EXPECT_TRUE(area.OnTouchPress(input));
    still();
    EXPECT_TRUE(area.OnTouchPress(input));
    move({20, 10});
    EXPECT_FALSE(area.OnTouchPress(input));
}

TEST_F(TouchAreaTest, TouchesOutsideTheAreaAreIgnored) {
    // Both positions, 100 and 150, lie left of the area's edge at 512.
    TouchScreenVal rightHalf(Rect{512.0f, 0.0f, 512.0f, 768.0f});
    down({100, 100});
    rightHalf.OnDragDirection(input, true);
    move({150, 100});
    EXPECT_EQ(rightHalf.OnDragDirection(input, true), Vec2(0.0f));
    EXPECT_EQ(rightHalf.OnTouchDirection(input, true), Vec2(0.0f));
}

TEST_F(TouchAreaTest, DirectionIsAUnitVectorWithYUp) {
    // Without a touch there is no length to divide by, and the answer is plain zero.
    EXPECT_EQ(area.OnTouchDirection(input, false), Vec2(0.0f));
    down({100, 500});
    area.OnTouchDirection(input, false);
    // 30 right and 40 down the screen.
    move({130, 460});
    // The offset (30, -40) is 50 long, which gives (0.6, -0.8). The sign of y is the reverse of
    // the one OnDragDirection returns.
    const Vec2 d = area.OnTouchDirection(input, false);
    EXPECT_NEAR(d.x, 0.6f, 1e-5f);
    EXPECT_NEAR(d.y, -0.8f, 1e-5f);
}

}  // namespace
}  // namespace tl

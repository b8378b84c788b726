// Press and release semantics of GUI buttons.
#include <string>
#include <vector>

#include "platform/gui/gui_fixture.hpp"

namespace tl::testing {
namespace {

// A and B side by side; O overlaps the right half of A and is drawn after it.
constexpr Rect kA{100, 100, 100, 50};
// B spans x 300 to 400, clear of both A (100 to 200) and O (150 to 250), so an action of B can't
// come from an overlap.
constexpr Rect kB{300, 100, 100, 50};
constexpr Rect kO{150, 100, 100, 50};

constexpr Vec2 kInA{120, 120};
constexpr Vec2 kInB{350, 120};
// x = 175 lies in the strip from 150 to 200 that A and O share, so call order alone settles which
// of them takes the press.
constexpr Vec2 kInAAndO{175, 120};
// x = 225 is past A's right edge at 200 but short of O's at 250.
constexpr Vec2 kInOOnly{225, 120};
constexpr Vec2 kOutside{50, 50};

// `frames` and `acted` must have the same length, since `run` yields one string per frame, empty
// when nothing acted, and the two vectors are compared whole.
struct ButtonCase {
    const char* name;
    std::vector<GuiPointer> frames;
    /// Per frame, the buttons that acted, in call order.
    std::vector<std::string> acted;
};

class ButtonTest : public GuiFixture {
protected:
    /// Runs A, B, O in each of `passes` passes per frame and collects what acted.
    std::vector<std::string> run(const std::vector<GuiPointer>& frames, int passes) {
        std::vector<std::string> acted;
        for (const GuiPointer& pointer : frames) {
            gui.beginFrame(pointer, 1024, 768);
            std::string thisFrame;
            // The passes append to the same string, so a button acting again in the second pass
            // would give "AA" where the case expects "A".
            for (int pass = 0; pass < passes; ++pass) {
                gui.beginPass();
                if (gui.button(kA, "A")) thisFrame += 'A';
                if (gui.button(kB, "B")) thisFrame += 'B';
                if (gui.button(kO, "O")) thisFrame += 'O';
            }
            acted.push_back(thisFrame);
        }
        return acted;
    }
};

TEST_F(ButtonTest, ActsOnceOnReleaseInsideTheButtonPressed) {
    const ButtonCase cases[] = {
        {"press and release inside", {press(kInA), release(kInA)}, {"", "A"}},
        {"held for frames acts only at release",
         {press(kInA), hold(kInA), hold(kInA), release(kInA)},
         {"", "", "", "A"}},
        {"dragged out and back in still acts", {press(kInA), hold(kOutside), release(kInA)}, {"", "", "A"}},
        {"released outside", {press(kInA), release(kOutside)}, {"", ""}},
        {"pressed outside, released inside", {press(kOutside), hold(kInA), release(kInA)}, {"", "", ""}},
        {"pressed on A, released on B", {press(kInA), release(kInB)}, {"", ""}},
        {"overlap goes to the first in call order", {press(kInAAndO), release(kInAAndO)}, {"", "A"}},
        {"the later button gets what only it covers", {press(kInOOnly), release(kInOOnly)}, {"", "O"}},
        {"the press decides, not the release point", {press(kInOOnly), release(kInAAndO)}, {"", "O"}},
        {"a release outside frees the button for the next press",
         {press(kInA), release(kOutside), idle(), press(kInA), release(kInA)},
         {"", "", "", "", "A"}},
        {"press and release reported in one frame", {tapInOneFrame(kInB)}, {"B"}},
        {"no press, pointer resting on it", {hold(kInA), release(kInA)}, {"", ""}},
    };
    for (const ButtonCase& c : cases) {
        // Both pass counts share one expected result: an extra pass in a frame must neither add an
        // action nor lose one.
        for (int passes : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", passes per frame: " << passes);
            // A fresh Gui keeps whatever a case left pressed from leaking into the next one.
            gui = Gui{};
            EXPECT_EQ(run(c.frames, passes), c.acted);
        }
    }
}

TEST_F(ButtonTest, SecondPassOfAFrameDrawsAgainButDoesNotAct) {
    frame(press(kInA));
    gui.button(kA, "A");
    // The frame is opened by hand because the fixture's `frame` would begin a new frame along with
    // each pass, and here two passes have to share one release.
    gui.beginFrame(release(kInA), 1024, 768);
    gui.beginPass();
    EXPECT_TRUE(gui.button(kA, "A"));
    gui.beginPass();
    EXPECT_FALSE(gui.button(kA, "A"));
    // The press frame's "A" is not counted, as each frame starts with an empty list; the two
    // entries come from the two passes of the release frame.
    EXPECT_EQ(gui.drawList().findText("A").size(), 2u);
}

TEST_F(ButtonTest, ReleaseWhileTheButtonIsNotDrawnDropsThePress) {
    frame(press(kInA));
    gui.button(kA, "A");
    frame(release(kInA));  // the button is hidden this frame
    // This press lands outside A, so if the release two lines down made A act, it could only be
    // through the press of the first frame having survived.
    frame(press(kOutside));
    EXPECT_FALSE(gui.button(kA, "A"));
    frame(release(kInA));
    EXPECT_FALSE(gui.button(kA, "A"));
    // A dropped press must not leave A stuck either: a full press and release works again.
    frame(press(kInA));
    gui.button(kA, "A");
    frame(release(kInA));
    EXPECT_TRUE(gui.button(kA, "A"));
}

TEST_F(ButtonTest, PressThatEndsWithoutAReleaseFreesTheButton) {
    frame(press(kInA));
    gui.button(kA, "A");
    // `idle` has neither held nor released set, so A sees its press end with no release to act on.
    // The release in the next frame then finds no press to complete.
    frame(idle(kInA));  // the pointer was lost, e.g. input was cleared
    gui.button(kA, "A");
    frame(release(kInA));
    EXPECT_FALSE(gui.button(kA, "A"));
}

TEST_F(ButtonTest, DrawsItsActiveBackgroundWhileHeldOnIt) {
    const GuiStyle style = backgroundStyle(makeTexture("up", 8, 8), makeTexture("down", 8, 8));
    struct Step {
        GuiPointer pointer;
        const char* background;
        bool active;
    };
    // The last two sequences drag a held pointer onto A after pressing on nothing and on B. A
    // stays "up" in both, because being active takes a press that began on A as well as the
    // pointer being over it.
    const std::vector<std::vector<Step>> sequences = {
        {{idle(kInA), "up", false},
         {press(kInA), "down", true},
         {hold(kInA), "down", true},
         {hold(kOutside), "up", false},
         {hold(kInA), "down", true},
         {release(kInA), "up", false}},
        {{press(kOutside), "up", false}, {hold(kInA), "up", false}},
        {{press(kInB), "up", false}, {hold(kInA), "up", false}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        // Two of the sequences end with the pointer still held, which must not carry over into the
        // next.
        gui = Gui{};
        for (size_t i = 0; i < sequences[s].size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "sequence " << s << ", frame " << i);
            const Step& step = sequences[s][i];
            frame(step.pointer);
            gui.button(kA, style);
            gui.button(kB, style);
            // A is drawn first in a list that each frame empties, so the front command is A's and
            // B's follows it.
            const DrawCommand& drawn = gui.drawList().gui.front();
            ASSERT_TRUE(drawn.texture);
            EXPECT_EQ(drawn.texture->name, step.background);
            EXPECT_EQ(drawn.active, step.active);
        }
    }
}

// `backgroundStyle` leaves the active background null here. The command is still flagged active,
// but its texture falls back to the normal one.
TEST_F(ButtonTest, HeldButtonWithoutActiveBackgroundKeepsItsNormalOne) {
    const GuiStyle style = backgroundStyle(makeTexture("up", 8, 8));
    frame(press(kInA));
    gui.button(kA, style);
    const DrawCommand& drawn = gui.drawList().gui.front();
    EXPECT_TRUE(drawn.active);
    EXPECT_EQ(drawn.texture, style.normalBackground);
}

// Box and label cover the same rect and are called before the button. Were either to claim the
// press as an earlier button does, A would not act on release.
TEST_F(ButtonTest, LabelsAndBoxesDoNotTakeThePress) {
    frame(press(kInA));
    gui.box(kA, "box");
    gui.label(kA, "label");
    gui.button(kA, "A");
    frame(release(kInA));
    gui.box(kA, "box");
    gui.label(kA, "label");
    EXPECT_TRUE(gui.button(kA, "A"));
}

}  // namespace
}  // namespace tl::testing

namespace tl::testing {
namespace {

// Sets the id on its own copy, so the one-pointer helpers can be reused for several fingers.
GuiPointer finger(int id, GuiPointer pointer) {
    pointer.id = id;
    return pointer;
}

TEST_F(ButtonTest, ASecondFingerPressesAButtonWhileTheFirstRestsElsewhere) {
    // Frame by frame: finger 1 rests outside every button, finger 2 taps B, then A is held by 1 and tapped by 2.
    const std::vector<std::vector<GuiPointer>> frames = {
        {finger(1, press(kOutside))},
        {finger(1, hold(kOutside)), finger(2, press(kInB))},
        {finger(1, hold(kOutside)), finger(2, release(kInB))},
        {finger(1, hold(kOutside))},
        {finger(1, hold(kOutside)), finger(2, press(kInA))},
        {finger(1, release(kOutside)), finger(2, hold(kInA))},
        {finger(2, release(kInA))},
    };
    std::vector<std::string> acted;
    for (const auto& pointers : frames) {
        gui.beginFrameWithPointers(pointers, 1024, 768);
        std::string thisFrame;
        if (gui.button(kA, "A")) thisFrame += 'A';
        if (gui.button(kB, "B")) thisFrame += 'B';
        acted.push_back(thisFrame);
    }
    // B acts in the third frame, when finger 2 lifts on it. In the sixth, finger 1's release must
    // not end finger 2's hold on A, which acts in the seventh.
    EXPECT_EQ(acted, (std::vector<std::string>{"", "", "B", "", "", "", "A"}));
}

TEST_F(ButtonTest, EachFingerHoldsItsOwnButton) {
    gui.beginFrameWithPointers(std::vector<GuiPointer>{finger(1, press(kInA)), finger(2, press(kInB))}, 1024, 768);
    gui.button(kA, "A");
    gui.button(kB, "B");
    // Finger 1 lifts on B, where finger 2 went down: B is finger 2's, and A was left outside.
    gui.beginFrameWithPointers(std::vector<GuiPointer>{finger(1, release(kInB)), finger(2, hold(kInB))}, 1024, 768);
    EXPECT_FALSE(gui.button(kA, "A"));
    EXPECT_FALSE(gui.button(kB, "B"));
    // Finger 1 is gone from the list and finger 2 now lifts. B acts although another finger was
    // released on it a frame earlier, and A stays quiet because its press ended with finger 1.
    gui.beginFrameWithPointers(std::vector<GuiPointer>{finger(2, release(kInB))}, 1024, 768);
    EXPECT_FALSE(gui.button(kA, "A"));
    EXPECT_TRUE(gui.button(kB, "B"));
}

}  // namespace
}  // namespace tl::testing

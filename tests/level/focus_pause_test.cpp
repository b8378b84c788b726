// A window sent to the background pauses a running hunt as the pause button does, and nothing else.
#include <gtest/gtest.h>

#include "core/match_state.hpp"
#include "level/mission_hud.hpp"
#include "level_fixture.hpp"

namespace tl {
namespace {

using testing::LevelFixture;
namespace hud = testing::hud;
using Match = GUI_ControllerState;

// Checks that a lost window focus acts as a pause while a hunt is live and is ignored on the start
// panel. The loss is reported to the input and one frame runs, so the HUD has handled it before
// the flags are read.
class FocusPauseTest : public LevelFixture {
protected:
    void loseFocus() {
        engine.input().focusLost();
        frames(1);
    }
};

TEST_F(FocusPauseTest, LosingFocusMidHuntPausesItUntilResume) {
    loadLevel(30, 2);
    startRun();
    seconds(1);
    loseFocus();
    EXPECT_TRUE(Match::pause);
    EXPECT_TRUE(Match::gameover);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    // Read after the pause has taken hold; the 180 frames that follow must not lower it, as game
    // time stands still.
    const int frozen = controller().timeCount;
    seconds(3);
    EXPECT_EQ(controller().timeCount, frozen);
    press(hud::resumeButton);
    EXPECT_FALSE(Match::pause);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(FocusPauseTest, OnTheStartPanelLosingFocusChangesNothing) {
    loadLevel(30, 2);
    frames(2);
    loseFocus();
    EXPECT_FALSE(Match::pause);
    press(hud::startButton);
    // Slightly longer than the half-second start delay, so the run is live when checked.
    seconds(0.6);
    EXPECT_FALSE(Match::gameover) << "the start button still starts the run";
}

TEST_F(FocusPauseTest, AFocusLostOnceDoesNotPauseAgainAfterResume) {
    loadLevel(30, 2);
    startRun();
    loseFocus();
    press(hud::resumeButton);
    seconds(1);
    EXPECT_FALSE(Match::pause);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace tl
